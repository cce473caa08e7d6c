// The comparison's texts read into the core's document, and filled back from one.
// SPDX-License-Identifier: MIT
#include "comparison_form.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "amount_text.h"
#include "document_access.h"
#include "document_words.h"
#include "json_writing.h"
#include "field_names.h"
#include "failure_words.h"
#include "qt_text.h"
#include "scenario_presets.h"

namespace tavrelo::comparison {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Declared early because WriteTax looks up boxes by key, while the definition has to come after
// the lists it searches.
const BoxField* FindBox(const QString& key);

// The JSON text of a box's number, or false when the text is not one.
bool NumberText(const QString& typed, TextKind kind, std::string& out) {
    // `out` is written only on success, so a caller that fails can still report the text as typed.
    const std::optional<std::string> number = TypedNumber(typed.toStdString(), kind);
    if (number) out = *number;
    return number.has_value();
}

// Writes typed texts into the JSON document, one key at a time. Each reading method returns true
// when it wrote the value or left an empty one out, and false after `fail` has filled `failure`.
// After a false the JSON is left half written, so the caller must drop it and return the failure.
// It holds references only, so the writer and the failure must outlive it.
struct Reader {
    Writer& writer;
    std::optional<FormReading>& failure;

    // Writes `key`: the box's number; nothing when it is empty and may be left out.
    bool number(const char* key, const QString& text, TextKind kind, const QString& path) {
        // An empty box writes no key at all, so the core's reader sees the value as absent and not
        // as zero. A caller that needs the value must test for emptiness itself, as ReadForm does
        // for a prepayment's amount.
        if (text.trimmed().isEmpty()) return true;
        std::string json;
        if (kind == TextKind::Month) {
            // A month goes out as a JSON string in the one form MonthBoxText gives, whichever
            // accepted way it was typed.
            const std::optional<MonthIndex> month = ReadMonth(text);
            if (!month) return fail(kind, path, text);
            json = MonthBoxText(*month).toStdString();
            writer.Key(key);
            writer.String(json.c_str(), static_cast<rapidjson::SizeType>(json.size()));
            return true;
        }
        // The number's text is put into the JSON raw, without passing through a double, so a
        // decimal rate keeps the digits that NumberText gave.
        if (!NumberText(text, kind, json)) return fail(kind, path, text);
        writer.Key(key);
        writer.RawValue(json.c_str(), json.size(), rapidjson::kNumberType);
        return true;
    }

    // The payments left: a count, or years and months as a statement gives them.
    bool payments(const char* key, const QString& text, const QString& path) {
        if (text.trimmed().isEmpty()) return true;
        // TypedPaymentCount turns either way of typing into one count, so the document holds a
        // plain number of payments. A failure is worded as one of the Count kind.
        const std::optional<std::string> count = TypedPaymentCount(text.toStdString());
        if (!count) return fail(TextKind::Count, path, text);
        writer.Key(key);
        writer.RawValue(count->c_str(), count->size(), rapidjson::kNumberType);
        return true;
    }

    // A fee's unit is carried by its JSON type: a percentage becomes a string ending in a percent
    // sign, an amount in yen a plain number. With `percent` set, 2.2 is written as "2.2%"; without
    // it, 33000 is written as 33000.
    bool fee(const char* key, const QString& text, bool percent, const QString& path) {
        if (text.trimmed().isEmpty()) return true;
        std::string json;
        if (!NumberText(text, percent ? TextKind::Percent : TextKind::Yen, json))
            return fail(percent ? TextKind::Percent : TextKind::Yen, path, text);
        writer.Key(key);
        if (percent) {
            // The sign is added after the number has been checked, and is what tells the two units
            // apart in the document.
            json += '%';
            writer.String(json.c_str(), static_cast<rapidjson::SizeType>(json.size()));
        } else {
            writer.RawValue(json.c_str(), json.size(), rapidjson::kNumberType);
        }
        return true;
    }

    // "discounts": each period "d%×m か月", separated by 、 or commas; nothing when empty.
    bool discounts(const QString& typed, const QString& path) {
        // Without this test an empty text would still write the key, with an empty array.
        if (typed.trimmed().isEmpty()) return true;
        static const QRegularExpression separator(QStringLiteral("[、,，;；]"));
        // The first group takes the text before the multiplication sign, the second the digits
        // after it, and the word for months may be left out. For "0.2%×12か月" the groups are "0.2%"
        // and "12".
        static const QRegularExpression period(
            QStringLiteral("^\\s*([^×xXｘＸ*＊]+?)\\s*[×xXｘＸ*＊]\\s*(\\d+)\\s*(?:か月|ヶ月|カ月|ケ月|箇月|月)?\\s*$"));
        // The key and the array are opened before the periods are checked. That is harmless
        // because a bad period makes ReadForm give up the whole document.
        writer.Key("discounts");
        writer.StartArray();
        // Periods keep the order typed: "0.2%×12か月、0.1%×24か月" gives 12 months less 0.2, then 24
        // months less 0.1. Empty pieces, as after a trailing comma, are passed over.
        for (const QString& part : typed.split(separator, Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match =
                period.match(ToQString(AsciiAmountText(part.toStdString())));
            std::string less;
            std::string months;
            // The three tests run left to right, so the captures are read only after a match. One
            // bad period fails the whole text, and the message quotes all that was typed, since
            // the periods share one cell.
            if (!match.hasMatch() || !NumberText(match.captured(1), TextKind::Percent, less) ||
                !NumberText(match.captured(2), TextKind::Count, months))
                return fail(TextKind::Discounts, path, typed);
            writer.StartObject();
            writer.Key("months");
            writer.RawValue(months.c_str(), months.size(), rapidjson::kNumberType);
            writer.Key("less");
            writer.RawValue(less.c_str(), less.size(), rapidjson::kNumberType);
            writer.EndObject();
        }
        writer.EndArray();
        return true;
    }

    // Writes the key even when the text is empty, unlike the number methods. The length given is
    // that of the UTF-8 bytes, not of the QString's characters, which would cut Japanese names
    // short.
    void string(const char* key, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        writer.Key(key);
        writer.String(bytes.constData(), static_cast<rapidjson::SizeType>(bytes.size()));
    }

    // Records the failure with the path of the box, so that the form can point at it, and returns
    // false so that callers can write `return fail(...)`. A later call would replace an earlier
    // failure, so callers stop at the first one.
    bool fail(TextKind kind, const QString& path, const QString& typed) {
        FormReading reading;
        reading.message = ToQString(TypedFailureInWords(path.toStdString(), typed.trimmed().toStdString(), kind));
        reading.field = path;
        failure = reading;
        return false;
    }
};

// A document's path of a scenario's change ("scenarios[1].changes[2][1]") with the change
// counted as the table shows it, blank rows included; any other path unchanged.
std::string ChangeAsShown(const std::string& field, const QList<QList<int>>& changeRows) {
    // Only the start of the path is matched, so whatever follows the change's index, such as
    // "[1]", is kept and put back below.
    static const QRegularExpression change(QStringLiteral("^scenarios\\[(\\d+)\\]\\.changes\\[(\\d+)\\]"));
    const QString path = ToQString(field);
    const QRegularExpressionMatch match = change.match(path);
    if (!match.hasMatch()) return field;
    const qsizetype scenario = match.captured(1).toLongLong();
    const qsizetype k = match.captured(2).toLongLong();
    // An index outside the table leaves the path as it came, which also keeps the lookups below
    // within their lists.
    if (scenario >= changeRows.size() || k >= changeRows[scenario].size()) return field;
    // With rows 0 blank, 1 and 2 filled, the scenario's list is {1, 2}, so
    // "scenarios[0].changes[1][1]" becomes "scenarios[0].changes[2][1]". The rest of the path is
    // put in last, so nothing in it can be taken for a place marker.
    return QStringLiteral("scenarios[%1].changes[%2]%3")
        .arg(scenario)
        .arg(changeRows[scenario][k])
        .arg(path.mid(match.capturedEnd()))
        .toStdString();
}

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
void Word(Writer& writer, std::string_view word) {
    writer.String(word.data(), static_cast<rapidjson::SizeType>(word.size()));
}

// Writes one JSON object from the boxes whose key starts with the object's name and a dot; the
// others are skipped, so LoanBoxes serves both "current" and "costs". `extra` can add members that
// are not boxes before the object is closed. Returns false at the first box that cannot be read.
bool WriteBoxes(Reader& read, const ComparisonForm& form, const QList<BoxField>& boxes, const char* object,
                const std::function<void()>& extra = {}) {
    read.writer.Key(object);
    read.writer.StartObject();
    const QString prefix = QString::fromLatin1(object) + QLatin1Char('.');
    for (const BoxField& box : boxes) {
        const QString key = QString::fromLatin1(box.key);
        if (!key.startsWith(prefix)) continue;
        // Boxes that do not apply to the chosen kind of rate are not read at all. A text left in
        // one after the kind was changed therefore neither reaches the document nor stops the
        // reading. The month of the next review counts only for a variable rate under the
        // five-year rule.
        if (key == QStringLiteral("current.reset") &&
            (form.currentKind != RateKind::Variable || form.currentRule != ReviewRuleKind::FiveYear))
            continue;
        if ((key == QStringLiteral("current.fixed_until") || key == QStringLiteral("current.after_rate")) &&
            form.currentKind != RateKind::FixedPeriod)
            continue;
        // The document's key is the box's key without the prefix: "current.balance" is written as
        // "balance" inside "current". The byte array is a named variable so that constData stays
        // valid through the calls below.
        const QByteArray field = key.mid(prefix.size()).toLatin1();
        // The payments left may also be typed as years and months, which the plain number reading
        // does not go through.
        if (key == QStringLiteral("current.months")) {
            if (!read.payments(field.constData(), form.text(key), key)) return false;
        } else if (!read.number(field.constData(), form.text(key), box.kind, key)) {
            return false;
        }
    }
    if (extra) extra();
    read.writer.EndObject();
    return true;
}

// The tax credit: the house and the facts the rule reads, or the figures typed.
bool WriteTax(Reader& read, const ComparisonForm& form) {
    Writer& writer = read.writer;
    writer.Key("tax");
    writer.StartObject();
    const QString moveIn = form.text(QStringLiteral("tax.move_in"));
    const QString moveInKey = QStringLiteral("tax.move_in");
    if (form.taxByHouse) {
        // The words are picked by the enum's value, so the word tables must stay in the same order
        // as the enums.
        read.string("house", ToQString(std::string(kHouseKindWords[static_cast<std::size_t>(form.taxHouse)])));
        read.string("household", ToQString(std::string(kHouseholdWords[static_cast<std::size_t>(form.taxHousehold)])));
        if (!read.number("move_in", moveIn, TextKind::Month, moveInKey)) return false;
        // A negative value means that no tax rate was chosen. The key is then left out, and
        // RuleFiguresText fills the same gap with DefaultConsumptionTax.
        if (form.taxConsumption >= 0) {
            writer.Key("consumption_tax");
            writer.Int(form.taxConsumption);
        }
        // The two flags are written even when false, so the document states them either way.
        writer.Key("permit_2023");
        writer.Bool(form.taxPermit);
        writer.Key("contract_2021");
        writer.Bool(form.taxContract);
        if (!read.number("building_price", form.text(QStringLiteral("tax.building_price")), TextKind::Yen,
                         QStringLiteral("tax.building_price")))
            return false;
    } else {
        // A month, or a year alone as the figures have always been given.
        const TextKind kind = ReadMonth(moveIn) ? TextKind::Month : TextKind::Count;
        // "2019-10" is written as a month string, "2019" as the number 2019. An empty box takes
        // the Count kind too, but number() then writes nothing.
        if (!read.number("move_in", moveIn, kind, moveInKey)) return false;
        for (const char* key : {"years", "rate", "limit"}) {
            const QString path = QStringLiteral("tax.") + QLatin1String(key);
            // FindBox cannot return null here, as the three keys are all in TaxBoxes. A key added
            // to this loop needs a box there too, because the result is used without a test.
            if (!read.number(key, form.text(path), FindBox(path)->kind, path)) return false;
        }
    }
    // The cap applies to both ways of giving the credit, so it is written after the branches.
    if (!read.number("cap", form.text(QStringLiteral("tax.cap")), TextKind::Yen, QStringLiteral("tax.cap"))) return false;
    writer.EndObject();
    return true;
}

}  // namespace

// The month of moving in as the credit's rule needs it. A year alone, with or without 年, counts as
// its January: "2019" gives the same month as "2019-01". Any other text gives no month.
std::optional<MonthIndex> MoveInOfBox(const QString& text) {
    if (const std::optional<MonthIndex> month = ReadMonth(text)) return month;
    const QString digits = ToQString(AsciiAmountText(text.trimmed().toStdString()));
    static const QRegularExpression year(QStringLiteral("^(\\d{4})\\s*年?$"));
    const QRegularExpressionMatch match = year.match(digits);
    if (!match.hasMatch()) return std::nullopt;
    return MakeMonthIndex(match.captured(1).toInt(), 1);
}

// Asks CreditRule about the house described by the form and puts its figures into words. The text
// is empty when the rule reports a problem, and a plain sentence when it answers with a limit of
// zero. `kind` and `moveIn` come from the caller and not from the form, so a caller can ask about
// a house other than the chosen one.
QString RuleFiguresText(const ComparisonForm& form, HouseKind kind, MonthIndex moveIn) {
    HouseFacts facts;
    facts.kind = kind;
    facts.household = form.taxHousehold;
    facts.moveIn = moveIn;
    facts.permit2023 = form.taxPermit;
    facts.contract2021 = form.taxContract;
    // A rate chosen in the form wins; a negative value stands for none chosen and takes the
    // default for the kind of house and the month.
    facts.consumptionTax = form.taxConsumption >= 0 ? form.taxConsumption
                                                    : DefaultConsumptionTax(kind, moveIn, form.taxContract);
    const RuleAnswer answer = CreditRule(facts);
    if (answer.problem != RuleProblem::None) return {};
    // A limit of zero is an answer and not a problem: the house gets no credit.
    if (answer.figures.limit == 0) return QStringLiteral("住宅ローン控除の対象になりません。");
    // The limit is shown in units of 10,000 yen, so 40,000,000 reads "4,000万円". The English locale
    // is named so that the commas do not depend on the user's settings.
    QString text = QStringLiteral("借入限度額 %1万円・%2年間・控除率 %3％")
                       .arg(QLocale(QLocale::English).toString(static_cast<qlonglong>(answer.figures.limit / 10'000)))
                       .arg(answer.figures.years)
                       .arg(PercentText(answer.figures.milliRate));
    if (answer.figures.laterYearsByPrice) text += QStringLiteral("\n11〜13年目は建物の価格の2％÷3まで");
    return text;
}

// The figures of the rule for a kind of house and a month, with only the household taken from the
// form. The form's permit, contract and tax choices are not used, so this can differ from
// RuleFiguresText for the same house. Both a problem and a limit of zero give nothing.
std::optional<CreditFigures> PresetFigures(const ComparisonForm& form, HouseKind kind, MonthIndex moveIn) {
    HouseFacts facts;
    facts.kind = kind;
    facts.household = form.taxHousehold;
    facts.moveIn = moveIn;
    facts.consumptionTax = DefaultConsumptionTax(kind, moveIn, false);
    const RuleAnswer answer = CreditRule(facts);
    if (answer.problem != RuleProblem::None || answer.figures.limit == 0) return std::nullopt;
    return answer.figures;
}

// The short form of the figures, for example "4,000万円・13年・1％". Empty whenever PresetFigures has
// none.
QString PresetFiguresText(const ComparisonForm& form, HouseKind kind, MonthIndex moveIn) {
    const std::optional<CreditFigures> figures = PresetFigures(form, kind, moveIn);
    if (!figures) return {};
    return QStringLiteral("%1万円・%2年・%3％")
        .arg(QLocale(QLocale::English).toString(static_cast<qlonglong>(figures->limit / 10'000)))
        .arg(figures->years)
        .arg(PercentText(figures->milliRate));
}

// In a Qt label the ampersand marks the next letter as the access key, so 'B' adds "(&B)" before
// the colon. An access key of 0 adds nothing.
QString BoxField::caption() const {
    QString text = ToQString(std::string(NameOf(BoxNames(), key)));
    if (accessKey != 0) text += QStringLiteral("(&") + QLatin1Char(accessKey) + QLatin1Char(')');
    return text + QLatin1Char(':');
}

// Titles come from the core's names for the document's fields. The columns handled in the switch
// have no field of their own, as OfferColumnField gives "" for them, so their titles are made
// here.
QString OfferColumnTitle(int column) {
    switch (column) {
        case OfferHandlingUnit: return ToQString(std::string(kUnitColumnName));
        case OfferGuaranteeUnit: return ToQString(std::string(kUnitColumnName)) + QLatin1Char(' ');  // told apart
        case OfferElectronic: return QStringLiteral("電子契約");
    }
    return ToQString(ColumnTitle(OfferColumnNames(), OfferColumnField(column)));
}

QString PrepaymentColumnTitle(int column) {
    // The list of how the amount is decided gives the amount, but is a column of its own.
    const char* field = column == PrepaymentLike ? "like" : PrepaymentColumnField(column);
    return ToQString(ColumnTitle(PrepaymentColumnNames(), field));
}

// The boxes of the current loan and of the costs, built once and kept for the life of the program,
// so pointers into the list stay valid. The key does three jobs: it finds the text in the form,
// gives the path in a failure, and, by the part before the dot, chooses the JSON object in
// WriteBoxes. "refinance" has no dot and is written by ReadForm itself.
const QList<BoxField>& LoanBoxes() {
    static const QList<BoxField> boxes = {
        {"refinance", "txtCmpRefinance", 'R', QString(), QStringLiteral("借り換えの月"),
         TextKind::Month, false, QStringLiteral("新しいローンの1回目の返済の月（例：2027-01）。残高などはこの月の返済の前の値です。")},
        {"current.balance", "txtCmpBalance", 'B', QStringLiteral("円"), QStringLiteral("残高"),
         TextKind::Yen, false, QStringLiteral("借り換えの月の返済前の残高（毎月分とボーナス分の合計）。")},
        {"current.bonus_balance", "txtCmpBonusBalance", 'N', QStringLiteral("円"),
         QStringLiteral("残高のうちボーナス分"), TextKind::Yen, true, QStringLiteral("ボーナス払いで返す分。空欄は0円です。")},
        {"current.months", "txtCmpMonths", 'M', QStringLiteral("回"),
         QStringLiteral("残りの返済回数"), TextKind::Count, false, QStringLiteral("借り換えの月を含めた残りの毎月の返済の回数。「326」のような回数か、「27年2か月」のように年と月で入力します。")},
        {"current.rate", "txtCmpRate", 'I', QStringLiteral("％"), QStringLiteral("いまの金利"),
         TextKind::Percent, false,
         QStringLiteral("返済予定表にある、借り換えの月にかかる年の金利（例：1.31）。変動金利ならいま適用されている金利です。")},
        {"current.reset", "txtCmpReset", 'W', QString(),
         QStringLiteral("次の返済額見直しの月"), TextKind::Month, true,
         QStringLiteral("5年ルールの変動金利で、次に返済額が見直される月（例：2029-04）。空欄は借り換えの月の60か月後です。")},
        {"current.fixed_until", "txtCmpFixedUntil", 0, QString(),
         QStringLiteral("固定期間の最後の月"), TextKind::Month, false,
         QStringLiteral("いまの金利が続く最後の月（例：2029-12）。翌月から固定期間後の金利になり、返済額を計算し直します。")},
        {"current.after_rate", "txtCmpAfterRate", 0, QStringLiteral("％"),
         QStringLiteral("固定期間後の金利"), TextKind::Percent, false,
         QStringLiteral("固定期間が終わった後の金利（金利が変わらないとき）。シナリオの変化はこの金利に加わります。")},
        {"current.payment", "txtCmpPayment", 'Y', QStringLiteral("円"),
         QStringLiteral("いまの毎月の返済額"), TextKind::Yen, true,
         QStringLiteral("返済予定表にある額。空欄のときは残高・金利・回数から計算します。")},
        {"current.bonus_month", "txtCmpBonusMonth", 0, QStringLiteral("月"),
         QStringLiteral("ボーナス月"), TextKind::Count, true, QStringLiteral("2回のボーナス月の一方（もう一方は6か月後）。")},
        {"current.bonus_payment", "txtCmpBonusPayment", 'U', QStringLiteral("円"),
         QStringLiteral("いまのボーナス返済額"), TextKind::Yen, true, QStringLiteral("空欄のときは計算します。")},
        {"current.first_payment", "txtCmpFirstPayment", 0, QString(),
         QStringLiteral("いまのローンの最初の返済の月"), TextKind::Month, true,
         QStringLiteral("いまのローンを最初に返済した月（例：2019-04）。繰上返済（期間短縮）で返済期間が10年未満になり、"
                        "住宅ローン控除がなくなるかを確かめます。空欄のときは確かめません。")},
        {"costs.early", "txtCmpEarly", 'E', QStringLiteral("円"),
         QStringLiteral("いまの金融機関の繰上返済手数料"), TextKind::Yen, true, QString()},
        {"costs.refund", "txtCmpRefund", 'G', QStringLiteral("円"),
         QStringLiteral("保証料の戻り"), TextKind::Yen, true, QString()},
    };
    return boxes;
}

// WriteTax names its boxes one by one and does not walk this list, so a box added here must be
// written there as well. IsExampleTax does walk it, and compares every box with the example.
const QList<BoxField>& TaxBoxes() {
    static const QList<BoxField> boxes = {
        {"tax.move_in", "txtCmpMoveIn", 'Z', QString(), QStringLiteral("入居した年月"),
         TextKind::Month, false,
         QStringLiteral("住宅に住み始めた月（例：2019-10）。控除の数値を入れるときは年だけでもかまいません。")},
        {"tax.years", "txtCmpTaxYears", '3', QStringLiteral("年"), QStringLiteral("控除の年数"),
         TextKind::Count, false, QStringLiteral("新築は13年、中古は10年が目安です。")},
        {"tax.rate", "txtCmpTaxRate", 'K', QStringLiteral("％"), QStringLiteral("控除率"),
         TextKind::Percent, false, QStringLiteral("2022年以降の入居は0.7％、それより前は1％。")},
        {"tax.limit", "txtCmpTaxLimit", 'J', QStringLiteral("円"), QStringLiteral("借入限度額"),
         TextKind::Yen, false, QStringLiteral("年末残高のうち控除の対象になる上限。住宅の種類で決まります。")},
        {"tax.building_price", "txtCmpBuildingPrice", 0, QStringLiteral("円（税抜き）"),
         QStringLiteral("建物の価格（消費税を除く）"), TextKind::Yen, true,
         QStringLiteral("2019年10月〜2021年の入居で消費税10％のとき、11〜13年目の控除は建物の価格の2％÷3までです。"
                        "空欄のときは年末残高の1％で数えます。")},
        {"tax.cap", "txtCmpTaxCap", 'A', QStringLiteral("円／年"),
         QStringLiteral("1年に控除できる税額の上限"), TextKind::Yen, true,
         QStringLiteral("所得税と住民税から控除できる1年の税額。空欄は上限なしです。")},
    };
    return boxes;
}

// Every box here may be empty. ReadForm writes the "borrower" object only when at least one of
// them holds text.
const QList<BoxField>& BorrowerBoxes() {
    static const QList<BoxField> boxes = {
        {"borrower.birth", "txtCmpBirth", 0, QString(), QStringLiteral("生まれた年月"),
         TextKind::Month, true,
         QStringLiteral("完済のときの年齢を見るのに使います（例：1985-04）。空欄なら年齢と返済負担率は見ません。")},
        {"borrower.income", "txtCmpIncome", 0, QStringLiteral("円"), QStringLiteral("年収"),
         TextKind::Yen, true,
         QStringLiteral("税込みの年収。審査金利での年間返済額が返済負担率の上限を超えないかを見ます。")},
    };
    return boxes;
}

namespace {

// Finds a box by its full key in the three lists, or returns null. The pointer stays valid because
// the lists are static and never changed.
const BoxField* FindBox(const QString& key) {
    for (const QList<BoxField>* list : {&LoanBoxes(), &TaxBoxes(), &BorrowerBoxes()})
        for (const BoxField& box : *list)
            if (key == QLatin1String(box.key)) return &box;
    return nullptr;
}

}  // namespace

// The document's field behind a column. The column of the list shares "amount" with the amount
// itself, since the list decides how the amount is given. An unknown column gives "".
const char* PrepaymentColumnField(int column) {
    switch (column) {
        case PrepaymentName: return "name";
        case PrepaymentAmount:
        case PrepaymentLike: return "amount";
        case PrepaymentKindColumn: return "kind";
        case PrepaymentFee: return "fee";
        case PrepaymentEvery: return "every";
        case PrepaymentTimes: return "times";
    }
    return "";
}

// Suggests a prepayment that spends the same cash as one of the offers, to set beside it. The
// first scenario's best offer is taken if it has an advantage and costs at least 10,000 yen in
// cash. Otherwise it is the offer with the least cash that still reaches that sum. Nothing is
// returned when no offer does.
std::optional<PrepaymentTexts> SameMoneyPrepayment(const ComparisonInput& input, const ComparisonResult& result) {
    constexpr std::int64_t kLeast = 10'000;
    int offer = -1;
    // The index in `best` may be negative or out of range, so it is checked before use. `best[0]`
    // and `scenarios[0]` both belong to the first scenario.
    if (!result.best.empty() && result.best[0] >= 0 && static_cast<std::size_t>(result.best[0]) < result.offers.size()) {
        const OfferOutcome& best = result.offers[static_cast<std::size_t>(result.best[0])];
        if (!best.scenarios.empty() && best.scenarios[0].advantage > 0 && best.costs.cash >= kLeast) offer = result.best[0];
    }
    if (offer < 0) {
        for (std::size_t o = 0; o < result.offers.size(); ++o) {
            const std::int64_t cash = result.offers[o].costs.cash;
            // The comparison is strict, so of two offers with equal cash the earlier one stays.
            // With cash of 5,000, 80,000 and 60,000 the third is chosen, the first being under the
            // least sum.
            if (cash >= kLeast && (offer < 0 || cash < result.offers[static_cast<std::size_t>(offer)].costs.cash)) {
                offer = static_cast<int>(o);
            }
        }
    }
    // The index came from the results but will refer to an offer of the input, so it must exist
    // there too.
    if (offer < 0 || static_cast<std::size_t>(offer) >= input.offers.size()) return std::nullopt;
    PrepaymentTexts texts;
    texts.name = QStringLiteral("同じ金額を繰上返済（期間短縮）");
    // `amount` stays empty: with `like` set, ReadForm writes the cash word and this index in place
    // of a sum.
    texts.like = offer;
    texts.kind = PrepaymentKind::Shorten;
    return texts;
}

// The document's field behind a column. The unit columns and the electronic contract fall to the
// default and give "", because they only change how "handling", "guarantee" and "stamp" are
// written.
const char* OfferColumnField(int column) {
    switch (column) {
        case OfferName: return "name";
        case OfferKind: return "kind";
        case OfferRate: return "rate";
        case OfferMonths: return "months";
        case OfferFixedYears: return "fixed_years";
        case OfferAfterRate: return "after_rate";
        case OfferRule: return "rule";
        case OfferAddOn: return "add_on";
        case OfferHandling: return "handling";
        case OfferGuarantee: return "guarantee";
        case OfferRegistration: return "registration";
        case OfferStamp: return "stamp";
        case OfferFinanced: return "financed";
        case OfferDiscounts: return "discounts";
        case OfferAgeLimit: return "age_limit";
        case OfferMaxYears: return "max_years";
        case OfferScreeningRate: return "screening_rate";
        case OfferMaxRatio: return "max_ratio";
        default: return "";
    }
}

std::optional<MonthIndex> ReadMonth(const QString& typed) { return TypedMonth(typed.toStdString()); }

// Qualified so that the core's function is called and not this one again.
QString MonthBoxText(MonthIndex month) { return ToQString(tavrelo::MonthBoxText(month)); }

// A rate in thousandths of a percent as the shortest decimal text: 1310 gives "1.31", 1000 gives
// "1" and 50 gives "0.05". The fraction is padded to three digits first, since 50 would otherwise
// read "0.50".
QString PercentText(MilliPercent milli) {
    QString text = QString::number(std::abs(milli) / 1000) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(std::abs(milli) % 1000, 3, 10, QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // The zeros are taken off before the point, and the point stops that loop, so 10000 becomes
    // "10" and not "1".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // The sign is put back here because whole-number division loses it for small values: -250 /
    // 1000 is 0, yet the text must be "-0.25".
    return milli < 0 ? QStringLiteral("-") + text : text;
}

// Writes the whole form as the core's JSON document, then lets ReadDocument check it, so the rules
// on values stay in the core. A text that cannot be read ends the work at once with a message and
// the box's path, and without a document. If the core refuses the document, the result holds its
// message along with the document's text.
FormReading ReadForm(const ComparisonForm& form) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    std::optional<FormReading> failure;
    Reader read{writer, failure};
    writer.StartObject();
    // Valid only after a Reader method has returned false, because it reads `failure` without
    // testing it. In the returns below written with a comma, `fail` runs first and its result is
    // dropped.
    const auto done = [&]() -> FormReading { return *failure; };
    if (!read.number("refinance", form.text(QStringLiteral("refinance")), TextKind::Month, QStringLiteral("refinance")))
        return done();
    if (!WriteBoxes(read, form, LoanBoxes(), "current", [&] {
            writer.Key("kind");
            Word(writer, document::KindWord(form.currentKind));
            // The review rule is written for a variable rate only. Offers differ: theirs is
            // written for anything but a rate fixed for the whole term.
            if (form.currentKind == RateKind::Variable) {
                writer.Key("rule");
                Word(writer, document::RuleWord(form.currentRule));
            }
        }))
        return done();
    if (!WriteBoxes(read, form, LoanBoxes(), "costs")) return done();

    writer.Key("offers");
    writer.StartArray();
    for (qsizetype i = 0; i < form.offers.size(); ++i) {
        const OfferTexts& offer = form.offers[i];
        // The path uses the offer's row in the form. Every row is written, even an empty one, so
        // the core's paths for offers need no translation, unlike those for scenario changes.
        const QString path = QStringLiteral("offers[%1].").arg(i);
        writer.StartObject();
        read.string("name", offer.name);
        writer.Key("kind");
        Word(writer, document::KindWord(offer.kind));
        if (!read.number("rate", offer.rate, TextKind::Percent, path + QStringLiteral("rate"))) return done();
        if (!read.number("months", offer.months, TextKind::Count, path + QStringLiteral("months"))) return done();
        // As with the current loan, texts in cells that do not apply to the kind are not read, so
        // they cannot fail.
        if (offer.kind == RateKind::FixedPeriod) {
            if (!read.number("fixed_years", offer.fixedYears, TextKind::Count, path + QStringLiteral("fixed_years")))
                return done();
            if (!read.number("after_rate", offer.afterRate, TextKind::Percent, path + QStringLiteral("after_rate")))
                return done();
        }
        if (offer.kind != RateKind::Fixed) {
            writer.Key("rule");
            Word(writer, document::RuleWord(offer.rule));
        }
        if (!read.number("add_on", offer.addOn, TextKind::Percent, path + QStringLiteral("add_on"))) return done();
        if (!read.discounts(offer.discounts, path + QStringLiteral("discounts"))) return done();
        if (!read.fee("handling", offer.handling, offer.handlingPercent, path + QStringLiteral("handling")))
            return done();
        if (!read.fee("guarantee", offer.guarantee, offer.guaranteePercent, path + QStringLiteral("guarantee")))
            return done();
        if (!read.number("registration", offer.registration, TextKind::Yen, path + QStringLiteral("registration")))
            return done();
        // An electronic contract is written as a stamp of 0, and whatever the stamp cell holds is
        // ignored. An empty stamp without it writes no key, which is not the same as 0; FormOf
        // tells the two apart again.
        if (offer.electronic) {
            writer.Key("stamp");
            writer.Int(0);
        } else if (!read.number("stamp", offer.stamp, TextKind::Yen, path + QStringLiteral("stamp"))) {
            return done();
        }
        document::Borrowed(writer, "financed", offer.financed);
        if (!read.number("age_limit", offer.ageLimit, TextKind::Count, path + QStringLiteral("age_limit")) ||
            !read.number("max_years", offer.maxYears, TextKind::Count, path + QStringLiteral("max_years")) ||
            !read.number("screening_rate", offer.screeningRate, TextKind::Percent, path + QStringLiteral("screening_rate")) ||
            !read.number("max_ratio", offer.maxRatio, TextKind::Percent, path + QStringLiteral("max_ratio")))
            return done();
        writer.EndObject();
    }
    writer.EndArray();

    writer.Key("scenarios");
    writer.StartArray();
    // For each scenario, the table row behind each change that was written. Rows left blank get no
    // entry, and ChangeAsShown uses the list to turn the core's index back into the row the user
    // sees.
    QList<QList<int>> changeRows;
    for (qsizetype j = 0; j < form.scenarios.size(); ++j) {
        const ScenarioTexts& scenario = form.scenarios[j];
        changeRows.append(QList<int>());
        writer.StartObject();
        read.string("name", scenario.name);
        writer.Key("changes");
        writer.StartArray();
        for (qsizetype k = 0; k < scenario.changes.size(); ++k) {
            const ChangeTexts& change = scenario.changes[k];
            // Only a row with both cells blank is skipped. With one cell filled the other must be
            // readable too, so a half-typed change is reported and not lost.
            if (change.month.trimmed().isEmpty() && change.delta.trimmed().isEmpty()) continue;
            const QString path = QStringLiteral("scenarios[%1].changes[%2]").arg(j).arg(k);
            const std::optional<MonthIndex> month = ReadMonth(change.month);
            std::string delta;
            if (!month) return read.fail(TextKind::Month, path + QStringLiteral(".month"), change.month), done();
            if (!NumberText(change.delta, TextKind::Change, delta))
                return read.fail(TextKind::Change, path + QStringLiteral(".delta"), change.delta), done();
            // Noted only once both cells have been read, so the entries match the changes in the
            // array one for one.
            changeRows.last().append(static_cast<int>(k));
            // A change is written as a pair of month and difference, not as an object. That is why
            // the core names its parts by index, as in "changes[2][1]".
            writer.StartArray();
            const std::string monthText = MonthBoxText(*month).toStdString();
            writer.String(monthText.c_str(), static_cast<rapidjson::SizeType>(monthText.size()));
            writer.RawValue(delta.c_str(), delta.size(), rapidjson::kNumberType);
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();

    if (form.tax && !WriteTax(read, form)) return done();
    // An untouched borrower section is left out altogether, since an empty object would not say
    // the same as no borrower.
    const bool borrower = std::any_of(BorrowerBoxes().begin(), BorrowerBoxes().end(), [&](const BoxField& box) {
        return !form.text(QString::fromLatin1(box.key)).trimmed().isEmpty();
    });
    if (borrower && !WriteBoxes(read, form, BorrowerBoxes(), "borrower")) return done();

    if (!form.prepayments.isEmpty()) {
        writer.Key("prepayments");
        writer.StartArray();
        for (qsizetype p = 0; p < form.prepayments.size(); ++p) {
            const PrepaymentTexts& prepayment = form.prepayments[p];
            const QString path = QStringLiteral("prepayments[%1].").arg(p);
            writer.StartObject();
            read.string("name", prepayment.name);
            // A prepayment is either like an offer or a sum. `like` is an offer's row, a negative
            // value means none, and when it is set the amount cell is not looked at.
            if (prepayment.like >= 0) {
                writer.Key("amount");
                Word(writer, document::kCashWord);
                writer.Key("like");
                writer.Int(prepayment.like);
            } else if (prepayment.amount.trimmed().isEmpty()) {
                // number() would pass over an empty amount without a word, so the missing sum is
                // reported here.
                return read.fail(TextKind::Yen, path + QStringLiteral("amount"), prepayment.amount), done();
            } else if (!read.number("amount", prepayment.amount, TextKind::Yen, path + QStringLiteral("amount"))) {
                return done();
            }
            writer.Key("kind");
            Word(writer, document::PrepaymentKindWord(prepayment.kind));
            if (!read.number("fee", prepayment.fee, TextKind::Yen, path + QStringLiteral("fee"))) return done();
            if (!read.number("times", prepayment.times, TextKind::Count, path + QStringLiteral("times"))) return done();
            if (!read.number("every", prepayment.every, TextKind::Count, path + QStringLiteral("every"))) return done();
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();

    FormReading reading;
    reading.document.assign(buffer.GetString(), buffer.GetSize());
    reading.changeRows = changeRows;
    // The core counts only the changes it was given, so its paths are put back into the table's
    // rows before they are returned with the failure.
    DocumentReading document = ReadDocument(reading.document, [&changeRows](const std::string& field) {
        return ChangeAsShown(field, changeRows);
    });
    if (document.input) {
        reading.input = std::move(document.input);
    } else {
        reading.message = ToQString(document.message);
        reading.field = ToQString(document.field);
    }
    return reading;
}

// The reverse of ReadForm: fills the texts from a comparison already read. Values are written in
// the same style as ExampleForm, with grouped yen and the shortest percentages. ExampleValuesLeft
// compares the boxes' texts letter by letter, so a change of style here would stop it from knowing
// the example after a save and an open.
ComparisonForm FormOf(const ComparisonInput& input) {
    ComparisonForm form;
    const auto grouped = [](std::int64_t value) {
        QLocale locale(QLocale::English);
        return locale.toString(static_cast<qlonglong>(value));
    };
    form.texts.insert(QStringLiteral("refinance"), MonthBoxText(input.refinance));
    const CurrentLoan& current = input.current;
    form.texts.insert(QStringLiteral("current.balance"), grouped(current.balance));
    form.texts.insert(QStringLiteral("current.bonus_balance"), grouped(current.bonusBalance));
    form.texts.insert(QStringLiteral("current.months"), QString::number(current.months));
    form.texts.insert(QStringLiteral("current.rate"), PercentText(current.rate));
    form.currentKind = current.kind;
    form.currentRule = current.rule;
    if (current.bonusMonth > 0) form.texts.insert(QStringLiteral("current.bonus_month"), QString::number(current.bonusMonth));
    if (current.reset) form.texts.insert(QStringLiteral("current.reset"), MonthBoxText(*current.reset));
    // These two have a meaning only for a fixed period; for the other kinds the boxes stay empty.
    if (current.kind == RateKind::FixedPeriod) {
        form.texts.insert(QStringLiteral("current.fixed_until"), MonthBoxText(current.fixedUntil));
        form.texts.insert(QStringLiteral("current.after_rate"), PercentText(current.afterRate));
    }
    if (current.payment) form.texts.insert(QStringLiteral("current.payment"), grouped(*current.payment));
    if (current.bonusPayment) form.texts.insert(QStringLiteral("current.bonus_payment"), grouped(*current.bonusPayment));
    form.texts.insert(QStringLiteral("costs.early"), grouped(input.costs.early));
    form.texts.insert(QStringLiteral("costs.refund"), grouped(input.costs.refund));
    for (const Offer& offer : input.offers) {
        OfferTexts texts;
        texts.name = ToQString(offer.name);
        texts.kind = offer.kind;
        texts.rate = PercentText(offer.rate);
        // When the term follows the current loan the cell stays empty, so that it goes on
        // following it after the next reading.
        if (!offer.monthsAsCurrent) texts.months = QString::number(offer.months);
        if (offer.kind == RateKind::FixedPeriod) {
            texts.fixedYears = QString::number(offer.fixedYears);
            texts.afterRate = PercentText(offer.afterRate);
        }
        texts.rule = offer.rule;
        texts.addOn = PercentText(offer.addOn);
        texts.handlingPercent = offer.handling.percent;
        texts.handling = offer.handling.percent ? PercentText(offer.handling.milliPercent) : grouped(offer.handling.yen);
        texts.guaranteePercent = offer.guarantee.percent;
        texts.guarantee =
            offer.guarantee.percent ? PercentText(offer.guarantee.milliPercent) : grouped(offer.guarantee.yen);
        texts.registration = grouped(offer.registration);
        // A stamp of 0 is shown as the electronic contract, any other as an amount, and one not
        // given as an empty cell.
        texts.electronic = offer.stamp && *offer.stamp == 0;
        if (offer.stamp && *offer.stamp != 0) texts.stamp = grouped(*offer.stamp);
        texts.financed = offer.financed;
        texts.discounts = DiscountsText(offer.discounts);
        const Eligibility lender = offer.eligibility;
        // A default-made Eligibility holds the usual limits. Only what differs from them is shown,
        // so an empty cell means the usual value.
        const Eligibility usual;
        if (lender.ageLimit != usual.ageLimit) texts.ageLimit = QString::number(lender.ageLimit);
        if (lender.maxYears != usual.maxYears) texts.maxYears = QString::number(lender.maxYears);
        if (lender.screeningRate != usual.screeningRate) texts.screeningRate = PercentText(lender.screeningRate);
        if (lender.maxRatio != usual.maxRatio) texts.maxRatio = PercentText(lender.maxRatio);
        form.offers << texts;
    }
    for (const RateScenario& scenario : input.scenarios) {
        ScenarioTexts texts;
        texts.name = ToQString(scenario.name);
        for (const RateChange& change : scenario.changes)
            texts.changes << ChangeTexts{MonthBoxText(change.from), ToQString(RateChangeText(change.delta))};
        form.scenarios << texts;
    }
    if (current.firstPayment) form.texts.insert(QStringLiteral("current.first_payment"), MonthBoxText(*current.firstPayment));
    for (const Prepayment& prepayment : input.prepayments) {
        PrepaymentTexts texts;
        texts.name = ToQString(prepayment.name);
        if (prepayment.like) {
            texts.like = *prepayment.like;
        } else {
            texts.amount = grouped(prepayment.amount);
        }
        texts.kind = prepayment.kind;
        texts.fee = grouped(prepayment.fee);
        // A single prepayment has no interval, so both cells stay empty unless it is repeated.
        if (prepayment.times > 1) {
            texts.every = QString::number(prepayment.every);
            texts.times = QString::number(prepayment.times);
        }
        form.prepayments << texts;
    }
    form.tax = input.tax.has_value();
    if (input.tax) {
        const TaxCredit& tax = *input.tax;
        form.texts.insert(QStringLiteral("tax.move_in"),
                          tax.moveInMonth ? MonthBoxText(*tax.moveInMonth) : QString::number(tax.moveIn));
        if (tax.house) {
            const HouseFacts& facts = tax.house->facts;
            form.taxByHouse = true;
            form.taxHouse = facts.kind;
            form.taxHousehold = facts.household;
            // A tax rate equal to the default is shown as not chosen, -1, so it goes on following
            // the default when the house or the month is changed. Any other value is kept as a
            // choice.
            form.taxConsumption =
                facts.consumptionTax == DefaultConsumptionTax(facts.kind, facts.moveIn, facts.contract2021)
                    ? -1
                    : facts.consumptionTax;
            form.taxPermit = facts.permit2023;
            form.taxContract = facts.contract2021;
            if (tax.house->buildingPrice)
                form.texts.insert(QStringLiteral("tax.building_price"), grouped(*tax.house->buildingPrice));
        } else {
            // The figures are filled in only for a credit typed as figures. One given by the house
            // leaves these boxes empty, because the rule works them out.
            form.texts.insert(QStringLiteral("tax.years"), QString::number(tax.years));
            form.texts.insert(QStringLiteral("tax.rate"), PercentText(tax.rate));
            form.texts.insert(QStringLiteral("tax.limit"), grouped(tax.limit));
        }
        if (tax.cap) form.texts.insert(QStringLiteral("tax.cap"), grouped(*tax.cap));
    }
    if (input.borrower) {
        form.texts.insert(QStringLiteral("borrower.birth"), MonthBoxText(input.borrower->birth));
        form.texts.insert(QStringLiteral("borrower.income"), grouped(input.borrower->income));
    }
    return form;
}

// Writes the periods in the form that Reader::discounts reads: 12 months less 200 thousandths of a
// percent gives "0.2%×12か月". The periods are joined by 、, one of the separators it splits on, and
// an empty list gives an empty text.
QString DiscountsText(const std::vector<Discount>& discounts) {
    QStringList periods;
    for (const Discount& discount : discounts)
        periods << QStringLiteral("%1%×%2か月").arg(PercentText(discount.less)).arg(discount.months);
    return periods.join(QStringLiteral("、"));
}

QList<ScenarioPreset> ScenarioPresets(MonthIndex refinance) {
    QList<ScenarioPreset> presets;
    // The core's function of the same name makes the presets for this month; here they only become
    // texts. The qualified name keeps this function from calling itself.
    for (const RateScenario& preset : tavrelo::ScenarioPresets(refinance)) {
        ScenarioTexts scenario{ToQString(preset.name), {}};
        for (const RateChange& change : preset.changes)
            scenario.changes << ChangeTexts{MonthBoxText(change.from), ToQString(RateChangeText(change.delta))};
        presets << ScenarioPreset{scenario.name, scenario};
    }
    return presets;
}

// The example shown to a new user. ExampleValuesLeft and WithoutExampleValues also use it to tell
// which values were never replaced, so a change here changes what they recognise.
ComparisonForm ExampleForm() {
    ComparisonForm form;
    // The texts are in the style FormOf writes, such as "33,000" and "1.5", because they are
    // compared as text.
    form.texts = {
        {QStringLiteral("refinance"), QStringLiteral("2027-01")},
        {QStringLiteral("current.balance"), QStringLiteral("25,304,369")},
        {QStringLiteral("current.bonus_balance"), QStringLiteral("0")},
        {QStringLiteral("current.months"), QStringLiteral("279")},
        {QStringLiteral("current.rate"), QStringLiteral("1.5")},
        {QStringLiteral("costs.early"), QStringLiteral("33,000")},
        {QStringLiteral("costs.refund"), QStringLiteral("0")},
        {QStringLiteral("tax.move_in"), QStringLiteral("2019")},
        {QStringLiteral("tax.years"), QStringLiteral("13")},
        {QStringLiteral("tax.rate"), QStringLiteral("1")},
        {QStringLiteral("tax.limit"), QStringLiteral("40,000,000")},
    };
    form.tax = true;
    OfferTexts variable;
    variable.name = QStringLiteral("変動");
    variable.kind = RateKind::Variable;
    variable.rate = QStringLiteral("0.6");
    variable.handling = QStringLiteral("2.2");
    variable.handlingPercent = true;
    variable.registration = QStringLiteral("300,000");
    // Copied from the variable offer, so the handling fee of 2.2％ and the registration cost are
    // the same in both; only what differs is set below.
    OfferTexts tenYears = variable;
    tenYears.name = QStringLiteral("10年固定");
    tenYears.kind = RateKind::FixedPeriod;
    tenYears.rate = QStringLiteral("1.2");
    tenYears.fixedYears = QStringLiteral("10");
    tenYears.afterRate = QStringLiteral("0.9");
    OfferTexts fixed;
    fixed.name = QStringLiteral("全期間固定");
    fixed.kind = RateKind::Fixed;
    fixed.rate = QStringLiteral("1.9");
    fixed.guarantee = QStringLiteral("2");
    fixed.guaranteePercent = true;
    fixed.registration = QStringLiteral("300,000");
    fixed.financed = BorrowedCosts::All();
    form.offers = {variable, tenYears, fixed};
    // Made for the same month as the refinance box above, so the two must be changed together. The
    // first three presets are taken by index, so the core has to give at least three.
    const QList<ScenarioPreset> presets = ScenarioPresets(MakeMonthIndex(2027, 1));
    form.scenarios = {presets[0].scenario, presets[1].scenario, presets[2].scenario};
    return form;
}

namespace {

// An offer's texts as a comparison of values: grouping and a left-out zero do not count, so
// that the example's offers are known again after a save and an open.
OfferTexts Normalised(OfferTexts offer) {
    for (QString* text : {&offer.rate, &offer.months, &offer.fixedYears, &offer.afterRate, &offer.addOn,
                          &offer.handling, &offer.guarantee, &offer.registration, &offer.stamp}) {
        // Takes out the grouping, so "300,000" and "300000" compare as equal.
        text->remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    }
    // An empty cost counts as 0, since FormOf writes a cost of zero as "0". The stamp is not in
    // this list: a stamp left empty and one of 0 are different things.
    for (QString* text : {&offer.addOn, &offer.handling, &offer.guarantee, &offer.registration})
        if (text->isEmpty()) *text = QStringLiteral("0");
    // A fee of zero is the same in percent as in yen, so the unit is set to yen for both sides of
    // the comparison.
    if (offer.handling == QStringLiteral("0")) offer.handlingPercent = false;
    if (offer.guarantee == QStringLiteral("0")) offer.guaranteePercent = false;
    // ReadForm writes no rule for a rate fixed for the whole term, so the rule kept in the texts
    // says nothing and is made the same for all such offers.
    if (offer.kind == RateKind::Fixed) offer.rule = ReviewRuleKind::FiveYear;
    return offer;
}

// Whether `offer` is one of the offers of `example` (ExampleForm(), made once by the caller).
bool IsExampleOffer(const ComparisonForm& example, const OfferTexts& offer) {
    const OfferTexts normalised = Normalised(offer);
    for (const OfferTexts& quote : example.offers)
        if (Normalised(quote) == normalised) return true;
    return false;
}

// True only when the credit is on and every tax box matches the example, the empty ones included.
// Typing a cap, which the example leaves empty, is enough to make it the user's own.
bool IsExampleTax(const ComparisonForm& example, const ComparisonForm& form) {
    if (!form.tax) return false;
    for (const BoxField& box : TaxBoxes()) {
        const QString key = QString::fromLatin1(box.key);
        if (form.text(key) != example.text(key)) return false;
    }
    return true;
}

}  // namespace

// Lists in words the example's values still in the form: matching loan boxes one by one, matching
// offers together in one entry, and the tax credit as a whole. The list is empty when nothing is
// left. A box counts if its text equals the example's, even if the user typed it.
QStringList ExampleValuesLeft(const ComparisonForm& form) {
    const ComparisonForm example = ExampleForm();
    QStringList left;
    for (const BoxField& box : LoanBoxes()) {
        const QString key = QString::fromLatin1(box.key);
        const QString value = example.text(key);
        // A zero of the example is what most loans have too: not worth a word.
        if (value.isEmpty() || value == QStringLiteral("0") || form.text(key) != value) continue;
        left << QStringLiteral("%1 %2%3").arg(box.accessibleName, value, box.unit);
    }
    QStringList names;
    for (const OfferTexts& offer : form.offers)
        if (IsExampleOffer(example, offer)) names << QStringLiteral("『%1』").arg(offer.name);
    if (!names.isEmpty()) left << QStringLiteral("借り換え先 %1").arg(names.join(QString()));
    if (IsExampleTax(example, form)) left << QStringLiteral("住宅ローン控除（%1年入居）").arg(form.text(QStringLiteral("tax.move_in")));
    return left;
}

// A copy of the form with the example's values taken out. It follows the tests of
// ExampleValuesLeft, except that zeros equal to the example's are cleared too, though that
// function does not mention them. The scenarios are kept as they are.
ComparisonForm WithoutExampleValues(const ComparisonForm& form) {
    const ComparisonForm example = ExampleForm();
    ComparisonForm cleared = form;
    for (const BoxField& box : LoanBoxes()) {
        const QString key = QString::fromLatin1(box.key);
        if (!example.text(key).isEmpty() && form.text(key) == example.text(key)) cleared.texts.remove(key);
    }
    if (IsExampleTax(example, form)) {
        // The credit goes as a whole, switch and texts together, since its boxes make sense only
        // as a set.
        cleared.tax = false;
        for (const BoxField& box : TaxBoxes()) cleared.texts.remove(QString::fromLatin1(box.key));
    }
    cleared.offers.clear();
    for (const OfferTexts& offer : form.offers)
        if (!IsExampleOffer(example, offer)) cleared.offers << offer;
    // At least one offer row is kept, an empty one if all were the example's.
    if (cleared.offers.isEmpty()) cleared.offers << OfferTexts{};
    return cleared;
}

}  // namespace tavrelo::comparison
