#pragma once
#include "report-common/SettingsEditModel.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;

namespace Ui {
class TfrmRptBuildPro;
}

namespace quenta::reports {

class ColorSwatch;

// The Report Builder dialog: a thin view over the settings edit model. Every control forwards
// its event to one model method and then shows the model's state again.
class TfrmRptBuildPro : public QDialog {
    Q_OBJECT
public:
    // The model must have been opened (settings loaded). The currency symbol (UTF-8) is used
    // for the sample values of the message editor.
    TfrmRptBuildPro(SettingsEditModel& model, std::string currencySymbol,
                    QWidget* parent = nullptr);
    ~TfrmRptBuildPro() override;

    // Closing asks about unsaved changes; Cancel (or a failed save) keeps the dialog open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void connectControls();
    // Shows the checked states and enabled states of the model (not the texts).
    void showState();
    void showMessage();
    QCheckBox* footerCheck(FooterSide side, int line) const;
    QLineEdit* textEdit(TextSetting which) const;
    ColorSwatch* customGraphSwatch(GraphSeries series) const;

    void ShadingClick(ShadeChoice choice);
    void PanelCustomDblClick();
    void GraphSwatchClick(GraphSeries series);
    void GraphChoiceClick(bool custom);
    void BLVisibleClick(bool checked);
    void BLIncludeTextClick(bool checked);
    void FooterVisibleClick(FooterSide side, int line, bool checked);
    void TextChange(TextSetting which, const QString& text);
    void BtnEditMsgClick();
    void BtnViewClick(bool landscape);
    void BtnSaveClick();
    void BtnHelpClick();
    // Saves; on failure tells the user and returns false.
    bool save();

    std::unique_ptr<Ui::TfrmRptBuildPro> ui_;
    SettingsEditModel& model_;
    std::string currencySymbol_;
    bool activated_ = false;
};

// Loads the settings and shows the builder modally; the currency symbol is UTF-8.
void RunReportBuilder(const std::string& currencySymbol);

// Opens the user guide at the section on the report builder (or on the personal message).
void OpenBuilderHelp(const QString& section);

} // namespace quenta::reports
