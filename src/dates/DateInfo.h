#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tavimo {

// A date library for three calendars: Miladi (Gregorian), Shamsi (solar
// Hijri, 33-year leap cycle) and Ghamari (lunar Hijri, the tabular civil
// calendar with a 30-year leap cycle). Dates travel between the members as
// texts "year-month-day" in plain decimal without leading zeros ("1405-9-25").
//
// Every conversion goes through a day number and is exact. A Shamsi or
// Ghamari day past its month's end counts on into the next month; a month
// outside 1..12, an invalid Gregorian date or a text that is not three
// numbers joined by "-" is a failure: text results are then empty and day
// differences 0. Years are limited to +-80000 and day counts to the days
// those years span.
//
// The object holds the texts of today's date that its construction computes
// (kept as cells, as a hidden window would hold them; nothing shows them) and the
// list that the start-up screen writes its font-enumeration line into.
class DateInfo {
public:
    // Computes today's texts (CalculateAll) from the clock service.
    DateInfo();

    // The one object of the running program, created on first use with
    // the clock service.
    static DateInfo& instance();

    // Today's three texts into the cells, then the leap state of today's
    // Shamsi year.
    void CalculateAll();

    // Days from the first date to the second (negative when the second is
    // earlier); 0 when either date is not a date.
    static int DateDifShamsi(int dsYear1, int dsMonth1, int dsD1, int dsYear2, int dsMonth2, int dsD2);
    static int DateDifGhamari(int dgYear1, int dgMonth1, int dgD1, int dgYear2, int dgMonth2, int dgD2);

    // Writes the four text cells from a Miladi, a Shamsi and a Ghamari date
    // text. The Shamsi and Ghamari texts are used only when not empty; every
    // text takes its weekday from the Miladi date. A part that cannot be
    // formed leaves its cell empty.
    void FillTexts(const QString& ftMiladi, const QString& ftShamsi, const QString& ftGhamari);

    static bool IsKabiseGhamari(int igYear);
    static bool IsKabiseMiladi(int imYear);
    static bool IsKabiseShamsi(int isYear);

    // The date atsAdd days after the given date (before, when negative).
    static QString AddToShamsi(int atsYear, int atsMonth, int atsDay, int atsAdd);
    static QString AddToGhamari(int atgYear, int atgMonth, int atgDay, int atgAdd);

    // Empty for a Gregorian year below 620 (Shamsi) or 570 (Ghamari), as
    // for an invalid date.
    static QString MiladiToShamsi(int mtsYear, int mtsMonth, int mtsDay);
    static QString MiladiToGhamari(int mtgYear, int mtgMonth, int mtgDay);

    static QString NextDayShamsi(const QString& ndDate);
    static QString NextDayGhamari(const QString& ndgDate);
    static QString PrevDayShamsi(const QString& pdDate);
    static QString PrevDayGhamari(const QString& pdgDate);

    // Refills the day list with "1" .. rcDays and selects the entry that was
    // selected before, or the last one when the list became shorter.
    void RefillCombo2(qint16 rcDays);

    static QString ShamsiToGhamari(int stgYear, int stgMonth, int stgDay);
    static QString ShamsiToMiladi(int stmYear, int stmMonth, int stmDay);
    static QString GhamariToMiladi(int gtmYear, int gtmMonth, int gtmDay);
    static QString GhamariToShamsi(int gtsYear, int gtsMonth, int gtsDay);

    // ---- Cells ----------------------------------------------------------------
    const QString& lblShamsiDate() const { return lblShamsiDate_; }
    const QString& lblGhamariDate() const { return lblGhamariDate_; }
    const QString& lblMiladyDate() const { return lblMiladyDate_; }
    const QString& lblYearName() const { return lblYearName_; }
    const QString& lblYearKabise() const { return lblYearKabise_; }
    bool ShamsiYearIsLeap() const { return ShamsiYearIsLeap_; }

    // The day list and its selected entry (-1 when none); selecting an
    // entry the list does not hold selects none.
    const QStringList& dayList() const { return dayList_; }
    int dayListIndex() const { return dayListIndex_; }
    void setDayListIndex(int index);

    // Receives the start-up screen's line; nothing reads it.
    QStringList& LstFonts() { return LstFonts_; }

private:
    void UpdateLeapState();

    int shamsiYear_ = 0; // today's Shamsi year, whose leap state the cells show
    QString lblShamsiDate_;
    QString lblGhamariDate_;
    QString lblMiladyDate_;
    QString lblYearName_;
    QString lblYearKabise_;
    bool ShamsiYearIsLeap_ = false;
    QStringList dayList_;
    int dayListIndex_ = -1;
    QStringList LstFonts_;
};

} // namespace tavimo
