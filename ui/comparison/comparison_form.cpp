// The comparison's texts read into the core's document, and filled back from one.
// SPDX-License-Identifier: MIT
#include "comparison_form.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QLocale>
#include <QRegularExpression>
#include <functional>

#include "amount_text.h"
#include "document_access.h"
#include "qt_text.h"

namespace tavrelo::comparison {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

QString Message(TextKind kind) {
    switch (kind) {
        case TextKind::Yen: return QStringLiteral("金額を数字で入力してください（例：25,304,369）。");
        case TextKind::Count: return QStringLiteral("整数を数字で入力してください（例：279）。");
        case TextKind::Percent:
            return QStringLiteral("％の値を数字で入力してください（例：1.5）。小数点以下は3桁までです。");
        case TextKind::Change:
            return QStringLiteral("金利の変化幅を％で入力してください（例：+0.25、-0.1）。小数点以下は3桁までです。");
        case TextKind::Month: return QStringLiteral("年月を「2027-01」のように入力してください。");
    }
    return {};
}

std::string WithoutLeadingZeros(std::string digits) {
    const std::size_t point = digits.find('.');
    std::size_t whole = point == std::string::npos ? digits.size() : point;
    std::size_t start = 0;
    while (start + 1 < whole && digits[start] == '0') ++start;
    digits.erase(0, start);
    if (!digits.empty() && digits.front() == '.') digits.insert(0, "0");
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    return digits;
}

bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The JSON text of a box's number, or false when the text is not one.
bool NumberText(const QString& typed, TextKind kind, std::string& out) {
    std::string text = AsciiAmountText(QString(typed).replace(QChar(0xFF0B), QLatin1Char('+')).toStdString());
    if (kind == TextKind::Yen && EndsWith(text, "円")) text.resize(text.size() - 3);
    if ((kind == TextKind::Percent || kind == TextKind::Change) && EndsWith(text, "%")) text.pop_back();
    std::string sign;
    if (kind == TextKind::Change && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') sign = "-";
        text.erase(0, 1);
    }
    const bool point = kind == TextKind::Percent || kind == TextKind::Change;
    text = WithoutGrouping(text);
    if (!IsPlainDecimal(text, point)) return false;
    out = WithoutLeadingZeros(text);
    if (!sign.empty() && out.find_first_not_of("0.") != std::string::npos) out = sign + out;
    return true;
}

struct Reader {
    Writer& writer;
    std::optional<FormReading>& failure;

    // Writes `key`: the box's number; nothing when it is empty and may be left out.
    bool number(const char* key, const QString& text, TextKind kind, const QString& path) {
        if (text.trimmed().isEmpty()) return true;
        std::string json;
        if (kind == TextKind::Month) {
            const std::optional<MonthIndex> month = ReadMonth(text);
            if (!month) return fail(kind, path);
            json = MonthBoxText(*month).toStdString();
            writer.Key(key);
            writer.String(json.c_str(), static_cast<rapidjson::SizeType>(json.size()));
            return true;
        }
        if (!NumberText(text, kind, json)) return fail(kind, path);
        writer.Key(key);
        writer.RawValue(json.c_str(), json.size(), rapidjson::kNumberType);
        return true;
    }

    bool fee(const char* key, const QString& text, bool percent, const QString& path) {
        if (text.trimmed().isEmpty()) return true;
        std::string json;
        if (!NumberText(text, percent ? TextKind::Percent : TextKind::Yen, json))
            return fail(percent ? TextKind::Percent : TextKind::Yen, path);
        writer.Key(key);
        if (percent) {
            json += '%';
            writer.String(json.c_str(), static_cast<rapidjson::SizeType>(json.size()));
        } else {
            writer.RawValue(json.c_str(), json.size(), rapidjson::kNumberType);
        }
        return true;
    }

    void string(const char* key, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        writer.Key(key);
        writer.String(bytes.constData(), static_cast<rapidjson::SizeType>(bytes.size()));
    }

    bool fail(TextKind kind, const QString& path) {
        FormReading reading;
        reading.message = Message(kind);
        reading.field = path;
        failure = reading;
        return false;
    }
};

const char* KindName(RateKind kind) {
    switch (kind) {
        case RateKind::Fixed: return "fixed";
        case RateKind::Variable: return "variable";
        case RateKind::FixedPeriod: return "fixed_period";
    }
    return "fixed";
}

const char* RuleName(ReviewRuleKind rule) {
    return rule == ReviewRuleKind::FiveYear ? "five_year" : "recompute";
}

bool WriteBoxes(Reader& read, const ComparisonForm& form, const QList<BoxField>& boxes, const char* object,
                const std::function<void()>& extra = {}) {
    read.writer.Key(object);
    read.writer.StartObject();
    const QString prefix = QString::fromLatin1(object) + QLatin1Char('.');
    for (const BoxField& box : boxes) {
        const QString key = QString::fromLatin1(box.key);
        if (!key.startsWith(prefix)) continue;
        if (key == QStringLiteral("current.reset") &&
            (form.currentKind != RateKind::Variable || form.currentRule != ReviewRuleKind::FiveYear))
            continue;
        const QByteArray field = key.mid(prefix.size()).toLatin1();
        if (!read.number(field.constData(), form.text(key), box.kind, key)) return false;
    }
    if (extra) extra();
    read.writer.EndObject();
    return true;
}

}  // namespace

const QList<BoxField>& LoanBoxes() {
    static const QList<BoxField> boxes = {
        {"refinance", "txtCmpRefinance", QStringLiteral("借り換えの月(&R):"), QString(), QStringLiteral("借り換えの月"),
         TextKind::Month, false, QStringLiteral("新しいローンの1回目の返済の月（例：2027-01）。残高などはこの月の返済の前の値です。")},
        {"current.balance", "txtCmpBalance", QStringLiteral("残高(&B):"), QStringLiteral("円"), QStringLiteral("残高"),
         TextKind::Yen, false, QStringLiteral("借り換えの月の返済前の残高（毎月分とボーナス分の合計）。")},
        {"current.bonus_balance", "txtCmpBonusBalance", QStringLiteral("うちボーナス分(&N):"), QStringLiteral("円"),
         QStringLiteral("残高のうちボーナス分"), TextKind::Yen, true, QStringLiteral("ボーナス払いで返す分。空欄は0円です。")},
        {"current.months", "txtCmpMonths", QStringLiteral("残りの返済回数(&M):"), QStringLiteral("回"),
         QStringLiteral("残りの返済回数"), TextKind::Count, false, QStringLiteral("借り換えの月を含めた残りの毎月の返済の回数。")},
        {"current.rate", "txtCmpRate", QStringLiteral("いまの金利(&I):"), QStringLiteral("％"), QStringLiteral("いまの金利"),
         TextKind::Percent, false, QString()},
        {"current.reset", "txtCmpReset", QStringLiteral("次の返済額見直し(&W):"), QString(),
         QStringLiteral("次の返済額見直しの月"), TextKind::Month, true,
         QStringLiteral("5年ルールの変動金利で、次に返済額が見直される月（例：2029-04）。空欄は借り換えの月の60か月後です。")},
        {"current.payment", "txtCmpPayment", QStringLiteral("いまの毎月の返済額(&Y):"), QStringLiteral("円"),
         QStringLiteral("いまの毎月の返済額"), TextKind::Yen, true,
         QStringLiteral("返済予定表にある額。空欄のときは残高・金利・回数から計算します。")},
        {"current.bonus_month", "txtCmpBonusMonth", QStringLiteral("ボーナス月:"), QStringLiteral("月"),
         QStringLiteral("ボーナス月"), TextKind::Count, true, QStringLiteral("2回のボーナス月の一方（もう一方は6か月後）。")},
        {"current.bonus_payment", "txtCmpBonusPayment", QStringLiteral("いまのボーナス返済額(&U):"), QStringLiteral("円"),
         QStringLiteral("いまのボーナス返済額"), TextKind::Yen, true, QStringLiteral("空欄のときは計算します。")},
        {"costs.early", "txtCmpEarly", QStringLiteral("繰上返済手数料(&E):"), QStringLiteral("円"),
         QStringLiteral("いまの金融機関の繰上返済手数料"), TextKind::Yen, true, QString()},
        {"costs.refund", "txtCmpRefund", QStringLiteral("保証料の戻り(&G):"), QStringLiteral("円"),
         QStringLiteral("保証料の戻り"), TextKind::Yen, true, QString()},
    };
    return boxes;
}

const QList<BoxField>& TaxBoxes() {
    static const QList<BoxField> boxes = {
        {"tax.move_in", "txtCmpMoveIn", QStringLiteral("入居した年(&Z):"), QStringLiteral("年"), QStringLiteral("入居した年"),
         TextKind::Count, false, QString()},
        {"tax.years", "txtCmpTaxYears", QStringLiteral("控除の年数(&3):"), QStringLiteral("年"), QStringLiteral("控除の年数"),
         TextKind::Count, false, QStringLiteral("新築は13年、中古は10年が目安です。")},
        {"tax.rate", "txtCmpTaxRate", QStringLiteral("控除率(&K):"), QStringLiteral("％"), QStringLiteral("控除率"),
         TextKind::Percent, false, QStringLiteral("2022年以降の入居は0.7％、それより前は1％。")},
        {"tax.limit", "txtCmpTaxLimit", QStringLiteral("借入限度額(&J):"), QStringLiteral("円"), QStringLiteral("借入限度額"),
         TextKind::Yen, false, QStringLiteral("年末残高のうち控除の対象になる上限。住宅の種類で決まります。")},
        {"tax.cap", "txtCmpTaxCap", QStringLiteral("控除できる税額(&A):"), QStringLiteral("円／年"),
         QStringLiteral("1年に控除できる税額の上限"), TextKind::Yen, true,
         QStringLiteral("所得税と住民税から控除できる1年の税額。空欄は上限なしです。")},
    };
    return boxes;
}

const BoxField* FindBox(const QString& key) {
    for (const QList<BoxField>* list : {&LoanBoxes(), &TaxBoxes()})
        for (const BoxField& box : *list)
            if (key == QLatin1String(box.key)) return &box;
    return nullptr;
}

QString OfferColumnTitle(int column) {
    switch (column) {
        case OfferName: return QStringLiteral("名前");
        case OfferKind: return QStringLiteral("金利タイプ");
        case OfferRate: return QStringLiteral("金利（％）");
        case OfferMonths: return QStringLiteral("返済回数");
        case OfferFixedYears: return QStringLiteral("固定期間（年）");
        case OfferAfterRate: return QStringLiteral("期間後の金利（％）");
        case OfferRule: return QStringLiteral("返済額の見直し");
        case OfferAddOn: return QStringLiteral("団信・保証料の上乗せ（％）");
        case OfferHandling: return QStringLiteral("事務手数料");
        case OfferHandlingUnit: return QStringLiteral("単位");
        case OfferGuarantee: return QStringLiteral("保証料");
        case OfferGuaranteeUnit: return QStringLiteral("単位 ");
        case OfferRegistration: return QStringLiteral("登記費用（円）");
        case OfferStamp: return QStringLiteral("印紙税（円）");
        case OfferElectronic: return QStringLiteral("電子契約");
        case OfferFinanced: return QStringLiteral("諸費用を借入に含める");
    }
    return {};
}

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
        default: return "";
    }
}

std::optional<MonthIndex> ReadMonth(const QString& typed) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})\\s*(?:-|/|\\.|年)\\s*(\\d{1,2})\\s*月?$"));
    const QString text = ToQString(AsciiAmountText(typed.toStdString()));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    if (month < 1 || month > 12) return std::nullopt;
    return MakeMonthIndex(year, month);
}

QString MonthBoxText(MonthIndex month) {
    return QStringLiteral("%1-%2").arg(YearOf(month), 4, 10, QLatin1Char('0')).arg(MonthOf(month), 2, 10, QLatin1Char('0'));
}

QString PercentText(MilliPercent milli) {
    QString text = QString::number(std::abs(milli) / 1000) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(std::abs(milli) % 1000, 3, 10, QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return milli < 0 ? QStringLiteral("-") + text : text;
}

FormReading ReadForm(const ComparisonForm& form) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    std::optional<FormReading> failure;
    Reader read{writer, failure};
    writer.StartObject();
    const auto done = [&]() -> FormReading { return *failure; };
    if (!read.number("refinance", form.text(QStringLiteral("refinance")), TextKind::Month, QStringLiteral("refinance")))
        return done();
    if (!WriteBoxes(read, form, LoanBoxes(), "current", [&] {
            writer.Key("kind");
            writer.String(KindName(form.currentKind));
            if (form.currentKind == RateKind::Variable) {
                writer.Key("rule");
                writer.String(RuleName(form.currentRule));
            }
        }))
        return done();
    if (!WriteBoxes(read, form, LoanBoxes(), "costs")) return done();

    writer.Key("offers");
    writer.StartArray();
    for (qsizetype i = 0; i < form.offers.size(); ++i) {
        const OfferTexts& offer = form.offers[i];
        const QString path = QStringLiteral("offers[%1].").arg(i);
        writer.StartObject();
        read.string("name", offer.name);
        writer.Key("kind");
        writer.String(KindName(offer.kind));
        if (!read.number("rate", offer.rate, TextKind::Percent, path + QStringLiteral("rate"))) return done();
        if (!read.number("months", offer.months, TextKind::Count, path + QStringLiteral("months"))) return done();
        if (offer.kind == RateKind::FixedPeriod) {
            if (!read.number("fixed_years", offer.fixedYears, TextKind::Count, path + QStringLiteral("fixed_years")))
                return done();
            if (!read.number("after_rate", offer.afterRate, TextKind::Percent, path + QStringLiteral("after_rate")))
                return done();
        }
        if (offer.kind != RateKind::Fixed) {
            writer.Key("rule");
            writer.String(RuleName(offer.rule));
        }
        if (!read.number("add_on", offer.addOn, TextKind::Percent, path + QStringLiteral("add_on"))) return done();
        if (!read.fee("handling", offer.handling, offer.handlingPercent, path + QStringLiteral("handling")))
            return done();
        if (!read.fee("guarantee", offer.guarantee, offer.guaranteePercent, path + QStringLiteral("guarantee")))
            return done();
        if (!read.number("registration", offer.registration, TextKind::Yen, path + QStringLiteral("registration")))
            return done();
        if (offer.electronic) {
            writer.Key("stamp");
            writer.Int(0);
        } else if (!read.number("stamp", offer.stamp, TextKind::Yen, path + QStringLiteral("stamp"))) {
            return done();
        }
        writer.Key("financed");
        writer.Bool(offer.financed);
        writer.EndObject();
    }
    writer.EndArray();

    writer.Key("scenarios");
    writer.StartArray();
    for (qsizetype j = 0; j < form.scenarios.size(); ++j) {
        const ScenarioTexts& scenario = form.scenarios[j];
        writer.StartObject();
        read.string("name", scenario.name);
        writer.Key("changes");
        writer.StartArray();
        for (qsizetype k = 0; k < scenario.changes.size(); ++k) {
            const ChangeTexts& change = scenario.changes[k];
            if (change.month.trimmed().isEmpty() && change.delta.trimmed().isEmpty()) continue;
            const QString path = QStringLiteral("scenarios[%1].changes[%2]").arg(j).arg(k);
            const std::optional<MonthIndex> month = ReadMonth(change.month);
            std::string delta;
            if (!month) return read.fail(TextKind::Month, path), done();
            if (!NumberText(change.delta, TextKind::Change, delta)) return read.fail(TextKind::Change, path), done();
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

    if (form.tax && !WriteBoxes(read, form, TaxBoxes(), "tax")) return done();
    writer.EndObject();

    FormReading reading;
    reading.document.assign(buffer.GetString(), buffer.GetSize());
    DocumentReading document = ReadDocument(reading.document);
    if (document.input) {
        reading.input = std::move(document.input);
    } else {
        reading.message = ToQString(document.message);
        reading.field = ToQString(document.field);
    }
    return reading;
}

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
    if (current.payment) form.texts.insert(QStringLiteral("current.payment"), grouped(*current.payment));
    if (current.bonusPayment) form.texts.insert(QStringLiteral("current.bonus_payment"), grouped(*current.bonusPayment));
    form.texts.insert(QStringLiteral("costs.early"), grouped(input.costs.early));
    form.texts.insert(QStringLiteral("costs.refund"), grouped(input.costs.refund));
    for (const Offer& offer : input.offers) {
        OfferTexts texts;
        texts.name = ToQString(offer.name);
        texts.kind = offer.kind;
        texts.rate = PercentText(offer.rate);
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
        texts.electronic = offer.stamp && *offer.stamp == 0;
        if (offer.stamp && *offer.stamp != 0) texts.stamp = grouped(*offer.stamp);
        texts.financed = offer.financed;
        form.offers << texts;
    }
    for (const RateScenario& scenario : input.scenarios) {
        ScenarioTexts texts;
        texts.name = ToQString(scenario.name);
        for (const RateChange& change : scenario.changes) {
            QString delta = PercentText(change.delta);
            if (change.delta > 0) delta.prepend(QLatin1Char('+'));
            texts.changes << ChangeTexts{MonthBoxText(change.from), delta};
        }
        form.scenarios << texts;
    }
    form.tax = input.tax.has_value();
    if (input.tax) {
        form.texts.insert(QStringLiteral("tax.move_in"), QString::number(input.tax->moveIn));
        form.texts.insert(QStringLiteral("tax.years"), QString::number(input.tax->years));
        form.texts.insert(QStringLiteral("tax.rate"), PercentText(input.tax->rate));
        form.texts.insert(QStringLiteral("tax.limit"), grouped(input.tax->limit));
        if (input.tax->cap) form.texts.insert(QStringLiteral("tax.cap"), grouped(*input.tax->cap));
    }
    return form;
}

QList<ScenarioPreset> ScenarioPresets(MonthIndex refinance) {
    const auto yearly = [refinance](const QString& name, const QString& delta) {
        ScenarioTexts scenario{name, {}};
        for (int year = 0; year < 8; ++year) scenario.changes << ChangeTexts{MonthBoxText(refinance + 6 + 12 * year), delta};
        return scenario;
    };
    return {
        {QStringLiteral("据え置き"), ScenarioTexts{QStringLiteral("据え置き"), {}}},
        {QStringLiteral("毎年 +0.25 %（8年）"), yearly(QStringLiteral("毎年 +0.25 %（8年）"), QStringLiteral("+0.25"))},
        {QStringLiteral("5年後 +1.5 %"),
         ScenarioTexts{QStringLiteral("5年後 +1.5 %"), {ChangeTexts{MonthBoxText(refinance + 60), QStringLiteral("+1.5")}}}},
        {QStringLiteral("毎年 −0.1 %（8年）"), yearly(QStringLiteral("毎年 −0.1 %（8年）"), QStringLiteral("-0.1"))},
    };
}

ComparisonForm ExampleForm() {
    ComparisonForm form;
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
    fixed.financed = true;
    form.offers = {variable, tenYears, fixed};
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
        text->remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    }
    for (QString* text : {&offer.addOn, &offer.handling, &offer.guarantee, &offer.registration})
        if (text->isEmpty()) *text = QStringLiteral("0");
    if (offer.handling == QStringLiteral("0")) offer.handlingPercent = false;
    if (offer.guarantee == QStringLiteral("0")) offer.guaranteePercent = false;
    if (offer.kind == RateKind::Fixed) offer.rule = ReviewRuleKind::FiveYear;
    return offer;
}

bool IsExampleOffer(const OfferTexts& offer) {
    const OfferTexts normalised = Normalised(offer);
    for (const OfferTexts& example : ExampleForm().offers)
        if (Normalised(example) == normalised) return true;
    return false;
}

bool IsExampleTax(const ComparisonForm& form) {
    const ComparisonForm example = ExampleForm();
    if (!form.tax) return false;
    for (const BoxField& box : TaxBoxes()) {
        const QString key = QString::fromLatin1(box.key);
        if (form.text(key) != example.text(key)) return false;
    }
    return true;
}

}  // namespace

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
        if (IsExampleOffer(offer)) names << QStringLiteral("『%1』").arg(offer.name);
    if (!names.isEmpty()) left << QStringLiteral("借り換え先 %1").arg(names.join(QString()));
    if (IsExampleTax(form)) left << QStringLiteral("住宅ローン控除（%1年入居）").arg(form.text(QStringLiteral("tax.move_in")));
    return left;
}

ComparisonForm WithoutExampleValues(const ComparisonForm& form) {
    const ComparisonForm example = ExampleForm();
    ComparisonForm cleared = form;
    for (const BoxField& box : LoanBoxes()) {
        const QString key = QString::fromLatin1(box.key);
        if (!example.text(key).isEmpty() && form.text(key) == example.text(key)) cleared.texts.remove(key);
    }
    if (IsExampleTax(form)) {
        cleared.tax = false;
        for (const BoxField& box : TaxBoxes()) cleared.texts.remove(QString::fromLatin1(box.key));
    }
    cleared.offers.clear();
    for (const OfferTexts& offer : form.offers)
        if (!IsExampleOffer(offer)) cleared.offers << offer;
    if (cleared.offers.isEmpty()) cleared.offers << OfferTexts{};
    return cleared;
}

}  // namespace tavrelo::comparison
