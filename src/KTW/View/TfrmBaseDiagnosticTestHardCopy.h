#pragma once
// The printed report of a test (its hard copy): an A4 report whose page
// header carries the report's title, the test date and the maker; a title
// band with the patient; an empty detail band; a page footer with signature
// lines, page number and print date. A previewed hard copy shows its pages
// with zoom, paging, Print and Close tool buttons.
//
// A test type derives its report from it, adds its own printables to QRDetail
// (or bands of its own to QRMain) and fills them in needData:
//
//   class TfrmBodyCompositionHardCopy : public TfrmBaseDiagnosticTestHardCopy {
//   public:
//       TfrmBodyCompositionHardCopy(QWidget* pOwner, const BodyCompositionData& pData)
//           : TfrmBaseDiagnosticTestHardCopy(pOwner, new BodyCompositionData(pData))
//       {
//           QRDetail->setHeight(192.1);
//           edtLean = &QRDetail->addLabel({}, 53, 3.2);
//       }
//       bool needData() override
//       {
//           lblReportTitle->setCaption("Body Composition");
//           if (!fNewReport)
//               return false;             // one record per run of the report
//           showPatientDetails();
//           fNewReport = false;
//           edtLean->setCaption(...);     // from record()
//           return true;
//       }
//   };
//
// Printing (print) runs the report and sends it to the current printer; a
// preview prepares it once, when the child-window stack initialises the form.

#include "Common/View/TBaseChildForm.h"
#include "Platform/Report/Report.h"

#include <string>

class DateTime;
class DiagnosticTestData;
class PatientParameters;

namespace quarn {
class ReportPreview;
}

class TfrmBaseDiagnosticTestHardCopy : public TBaseChildForm {
    Q_OBJECT
public:
    // Takes ownership of pData (the derived form's own copy of the record).
    TfrmBaseDiagnosticTestHardCopy(QWidget* pOwner, DiagnosticTestData* pData);
    ~TfrmBaseDiagnosticTestHardCopy() override;

    void afterFirstShow() override;
    void initialise() override;
    std::string caption() const override;
    void print() override;

    virtual void showTestDetails();
    // Asked by the report until it answers false; see the example above.
    virtual bool needData() = 0;
    virtual void adjustLayout();

    // Fills the patient band from the record; always true.
    bool showPatientDetails();
    const DateTime& testDate() const;
    const PatientParameters& patientParameters() const;

    void QRMainBeforePrint();
    bool QRMainNeedData();
    void QRMainPreview();
    void FormClose();

    quarn::Report QRMain;
    quarn::ReportBand* QRTitle;
    quarn::ReportLabel* lblReportTitle;
    quarn::ReportLabel* lblPatientNames;
    quarn::ReportLabel* lblTestDate;
    quarn::ReportLabel* lblDateTimeTestPerformed;
    quarn::ReportLabel* QRLabelLindqarvel;
    quarn::ReportImage* QRImageLindqarvel;
    quarn::ReportLabel* QRLabelURL;
    quarn::ReportImage* QRImageCopyRight;
    quarn::ReportBand* QRPatientDetails;
    quarn::ReportLabel* edtFullNames;
    quarn::ReportLabel* edtIdentificationNumber;
    quarn::ReportLabel* edtDateOfBirth;
    quarn::ReportLabel* edtInternalReferenceNumber;
    quarn::ReportLabel* edtExternalReferenceNumber;
    quarn::ReportLabel* edtAge;
    quarn::ReportLabel* edtGender;
    quarn::ReportLabel* edtHeight;
    quarn::ReportLabel* edtWeight;
    quarn::ReportBand* QRDetail;
    quarn::ReportBand* QRFooter;
    quarn::ReportLabel* lblPatientSignature;
    quarn::ReportLabel* lblPSUnderline;
    quarn::ReportLabel* QRLabelDoctorSig;
    quarn::ReportLabel* QRLabelDoctorSigLine;
    quarn::ReportShape* shapeSigSeperator;
    quarn::ReportSystemField* lblPageNumbers;
    quarn::ReportSystemField* lblDateTime;
    quarn::ReportPreview* QRPreviewMain;

    // The tool buttons of a preview, null until initialise.
    ButtonDefinition* btnFirst() const { return fFirst; }
    ButtonDefinition* btnPrevious() const { return fPrevious; }
    ButtonDefinition* btnNext() const { return fNext; }
    ButtonDefinition* btnLast() const { return fLast; }
    ButtonDefinition* btnPrint() const { return fPrint; }
    ButtonDefinition* btnClose() const { return fClose; }
    bool prepared() const { return fPrepared; }

protected:
    // The record as the derived form made it.
    DiagnosticTestData* record() const { return fTestData; }
    void closeEvent(QCloseEvent* pEvent) override;

    DiagnosticTestData* fTestData;
    // Set before every run of the report; needData fills the report once and clears it.
    bool fNewReport = false;

private:
    void buildReport();
    void zoomTo(double pPercent);
    void goToPage(int pPage);
    void updatePagingButtons();
    void printPrepared();
    // Tells the user and leaves the printer usable for the next print.
    void printFailed();

    bool fPrepared = false;
    bool fLayoutAdjusted = false;
    bool fPrinting = false;
    ButtonDefinition* fFit = nullptr;
    ButtonDefinition* f100 = nullptr;
    ButtonDefinition* f150 = nullptr;
    ButtonDefinition* fWidth = nullptr;
    ButtonDefinition* fFirst = nullptr;
    ButtonDefinition* fPrevious = nullptr;
    ButtonDefinition* fNext = nullptr;
    ButtonDefinition* fLast = nullptr;
    ButtonDefinition* fPrint = nullptr;
    ButtonDefinition* fClose = nullptr;
};
