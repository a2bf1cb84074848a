#pragma once
#include "platform/report/Elements.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

enum class BandType {
    Title,        // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // under the page header (and the title) on every page
    Detail,       // once per record of a data band
    SubDetail,    // once per record of a sub-detail, after each record of its master
    GroupHeader,  // when a group's key changes
    GroupFooter,  // after the last record of a group
    Child,        // right after its parent band
    Summary,      // once, after the last record
    PageFooter,   // at the bottom of every page
};

// A horizontal strip of a report holding elements. Its hooks run as the report is generated:
// before-print may change elements or decide that the band is not printed, after-print learns
// whether it was.
class TAVIXPLATFORM_EXPORT Band {
public:
    Band(BandType type, QString name, double height);
    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type;
    QString name;
    double height;
    // A disabled band is not printed and its hooks do not run.
    bool enabled = true;
    // Filled across the band's full width; invalid: transparent.
    QColor background;
    // Start a new page before this band (unless the page is still empty).
    bool forceNewPage = false;
    // Printed right after this band, when this band printed.
    Band* child = nullptr;

    std::function<void(bool& printBand)> beforePrint;
    std::function<void(bool bandPrinted)> afterPrint;

    template <class T, class... Args> T& add(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *element;
        elements_.push_back(std::move(element));
        return ref;
    }
    Label& addLabel(const QString& name, QRectF geometry, const QString& caption,
                    const FontStyle& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    Shape& addBox(const QString& name, QRectF geometry, QColor fill = {}, QColor pen = Qt::black,
                  double penWidth = 1);

    Element* find(const QString& name) const;
    // The named element as the given kind; throws std::logic_error when there is none.
    template <class T> T& get(const QString& name) const {
        auto* e = dynamic_cast<T*>(find(name));
        if (!e) {
            throw std::logic_error("no element " + name.toStdString() + " on band " +
                                   this->name.toStdString());
        }
        return *e;
    }
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    // The height the band prints with: its own, or more when stretching elements need it.
    double printHeight() const;

private:
    std::vector<std::unique_ptr<Element>> elements_;
};

// A band printed once per record. Without a need-data hook it prints exactly one record;
// with one, the hook is asked before every record, fills the band and answers whether there
// is a record to print.
class TAVIXPLATFORM_EXPORT DataBand : public Band {
public:
    DataBand(BandType type, QString name, double height);

    std::function<bool()> needData;
    // Printed before the first and after the last record (not at all without records).
    Band* header = nullptr;
    Band* footer = nullptr;
    // Run completely after every record of this band.
    std::vector<DataBand*> subDetails;

    struct Group {
        std::function<QString()> key; // read after a record was filled
        Band* header = nullptr;
        Band* footer = nullptr;
    };
    // Outermost first.
    std::vector<Group> groups;
};

} // namespace platform::report
