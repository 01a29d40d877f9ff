#pragma once
// An "Interpretation" page built round the operator's remarks on a test: a
// captioned memo, edited in place, whose typed text goes back into the
// record only when the page stores it.

#include "Common/View/TBox.h"

#include <string>

class QLabel;
class QPlainTextEdit;

class TRemarksBox : public TBox {
    Q_OBJECT
public:
    ~TRemarksBox() override;

    QLabel* lblRemarks = nullptr;
    QPlainTextEdit* edtRemarks = nullptr;

    bool isModified() const { return fModified; }
    void preferencesChanged() {}
    void patientDetailsChanged() {}
    void setActive(bool) {}

    void edtRemarksChange(QObject* pSender);

protected:
    explicit TRemarksBox(QWidget* pOwner);

    // The caption over the memo, laid out on pParent.
    void buildRemarks(QWidget* pParent, const QString& pCaption);
    // Fills the memo; that counts as no edit.
    void showRemarks(const std::string& pRemarks);
    // Typed remarks go to pData; without a record nothing changes.
    template <class Data>
    void storeRemarks(Data* pData)
    {
        if (!fModified || !pData)
            return;
        pData->setRemarks(remarksText());
        fModified = false;
    }

private:
    std::string remarksText() const;

    bool fModified = false;
    // Set while the box fills the memo itself.
    bool fBusy = false;
};
