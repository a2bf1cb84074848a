#pragma once
#include "core/files/CreditorImport.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CsvImportDialog;
}

// The preview of a creditor CSV file before anything changes: each row with the values read
// from it, what was repaired and what was refused, and the choice Append / Replace / Cancel.
class CsvImportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Cancel, Append, Replace };

    // `preview` is the file read for an append to a plan of `planRows` creditors.
    CsvImportDialog(const QString& fileName, const quenta::CreditorImport& preview, int planRows,
                    QWidget* parent = nullptr);
    ~CsvImportDialog() override;

    Choice choice() const { return choice_; }

private slots:
    void btnAppendClick();
    void btnReplaceClick();

private:
    void fillRows(const quenta::CreditorImport& preview);

    std::unique_ptr<Ui::CsvImportDialog> ui_;
    Choice choice_ = Choice::Cancel;
};
