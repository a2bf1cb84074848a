#pragma once
#include "core/comparison/ComparisonModel.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class CompareStrategiesScreen;
}
namespace platform::chart {
class ChartWidget;
}
class QPushButton;

// Every payoff strategy at several pledges side by side, with the total owed month by month
// for the normal payoff and the selected strategy; the view of ComparisonModel.
class CompareStrategiesScreen : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        int strategy = 0;
        std::int64_t pledge = 0;
    };

    // `plan` is the main screen's state after its round trip; `printReport` calls the report
    // library with the exchange files written (empty: no report library, Print stays off).
    CompareStrategiesScreen(quenta::Globals& plan, std::function<void()> printReport,
                            QWidget* parent = nullptr);
    ~CompareStrategiesScreen() override;

    const quenta::ComparisonModel& model() const { return model_; }
    // What "Use This Strategy" chose; none when the screen was left otherwise.
    const std::optional<Choice>& choice() const { return choice_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void btnPledgeClick(int index);
    void tblStrategiesCellChanged(int row, int column, int previousRow, int previousColumn);
    void btnUseClick();
    void btnPrintClick();
    void btnHelpClick();

private:
    void refresh();
    void fillTable();
    void showChart();

    quenta::Globals& g_;
    std::function<void()> printReport_;
    quenta::ComparisonModel model_;
    std::unique_ptr<Ui::CompareStrategiesScreen> ui_;
    platform::chart::ChartWidget* chart_ = nullptr;
    std::optional<Choice> choice_;
    bool filling_ = false;
};
