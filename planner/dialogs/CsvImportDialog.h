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

    // `forAppend` and `forReplace` are the file read for each mode, for a plan of `planRows`
    // creditors. The preview shows Append's outcome first; its switch shows Replace's.
    CsvImportDialog(const QString& fileName, const quenta::CreditorImport& forAppend,
                    const quenta::CreditorImport& forReplace, int planRows,
                    QWidget* parent = nullptr);
    ~CsvImportDialog() override;

    Choice choice() const { return choice_; }

private slots:
    void btnAppendClick();
    void btnReplaceClick();

private:
    void showMode();
    void fillRows(const quenta::CreditorImport& preview);

    std::unique_ptr<Ui::CsvImportDialog> ui_;
    quenta::CreditorImport forAppend_;
    quenta::CreditorImport forReplace_;
    int planRows_ = 0;
    Choice choice_ = Choice::Cancel;
};
