// What the comparison face remembers between runs.
// SPDX-License-Identifier: MIT
#include "settings_form.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include "document_access.h"
#include "document_words.h"
#include "plan_settings.h"

namespace tavrelo::comparison {
namespace {

const QString kGroup = QStringLiteral("comparison");
// 2: the comparison as its document (the same JSON as a saved file) and the texts as typed;
// 1: the texts alone (still read).
constexpr int kFormat = 2;
constexpr int kOldFormat = 1;
// A bound against a settings file that is not ours, far above any comparison: the document's
// own limits (its values, its nesting) are its reader's.
constexpr qsizetype kMaxJson = 16 * 1024 * 1024;

// A text as typed: any string the box held.
bool IsBoxText(const QJsonValue& value) { return value.isString(); }

QString Text(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return IsBoxText(value) ? value.toString() : QString();
}

int Choice(const QJsonObject& object, const char* key, int high) {
    const int value = object.value(QLatin1String(key)).toInt(-1);
    return value >= 0 && value <= high ? value : 0;
}

bool Flag(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toBool(false); }

// An offer's borrowed costs: true or false for all or none (as earlier versions saved them),
// else the document's names of the costs.
QJsonValue BorrowedSetting(BorrowedCosts borrowed) {
    if (borrowed.IsAll() || !borrowed.Any()) return borrowed.Any();
    QJsonArray names;
    for (const std::string_view word : document::BorrowedWords(borrowed)) names.append(QString::fromUtf8(word));
    return names;
}

BorrowedCosts BorrowedOf(const QJsonValue& value) {
    if (!value.isArray()) return value.toBool(false) ? BorrowedCosts::All() : BorrowedCosts::None();
    BorrowedCosts borrowed;
    for (const QJsonValue& name : value.toArray()) {
        if (const std::optional<CostItem> item = document::CostItemOfWord(name.toString().toStdString()))
            borrowed.Set(*item, true);
    }
    return borrowed;
}

// The entry at `key` when it is a text; otherwise empty.
QString SettingsText(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    return plan::IsSettingsText(value) ? value.toString() : QString();
}

// The form as JSON texts and back; FormFromJson is false for anything that is not such a form.
QByteArray FormToJson(const ComparisonForm& form) {
    QJsonObject root;
    QJsonObject texts;
    for (auto it = form.texts.begin(); it != form.texts.end(); ++it) texts.insert(it.key(), it.value());
    root.insert(QStringLiteral("texts"), texts);
    root.insert(QStringLiteral("kind"), static_cast<int>(form.currentKind));
    root.insert(QStringLiteral("rule"), static_cast<int>(form.currentRule));
    root.insert(QStringLiteral("tax"), form.tax);
    root.insert(QStringLiteral("taxByHouse"), form.taxByHouse);
    root.insert(QStringLiteral("taxHouse"), static_cast<int>(form.taxHouse));
    root.insert(QStringLiteral("taxHousehold"), static_cast<int>(form.taxHousehold));
    root.insert(QStringLiteral("taxConsumption"), form.taxConsumption);
    root.insert(QStringLiteral("taxPermit"), form.taxPermit);
    root.insert(QStringLiteral("taxContract"), form.taxContract);
    QJsonArray offers;
    for (const OfferTexts& offer : form.offers) {
        offers.append(QJsonObject{
            {QStringLiteral("name"), offer.name},
            {QStringLiteral("kind"), static_cast<int>(offer.kind)},
            {QStringLiteral("rate"), offer.rate},
            {QStringLiteral("months"), offer.months},
            {QStringLiteral("fixedYears"), offer.fixedYears},
            {QStringLiteral("afterRate"), offer.afterRate},
            {QStringLiteral("rule"), static_cast<int>(offer.rule)},
            {QStringLiteral("addOn"), offer.addOn},
            {QStringLiteral("handling"), offer.handling},
            {QStringLiteral("handlingPercent"), offer.handlingPercent},
            {QStringLiteral("guarantee"), offer.guarantee},
            {QStringLiteral("guaranteePercent"), offer.guaranteePercent},
            {QStringLiteral("registration"), offer.registration},
            {QStringLiteral("stamp"), offer.stamp},
            {QStringLiteral("electronic"), offer.electronic},
            {QStringLiteral("financed"), BorrowedSetting(offer.financed)},
            {QStringLiteral("discounts"), offer.discounts},
            {QStringLiteral("ageLimit"), offer.ageLimit},
            {QStringLiteral("maxYears"), offer.maxYears},
            {QStringLiteral("screeningRate"), offer.screeningRate},
            {QStringLiteral("maxRatio"), offer.maxRatio},
        });
    }
    root.insert(QStringLiteral("offers"), offers);
    QJsonArray scenarios;
    for (const ScenarioTexts& scenario : form.scenarios) {
        QJsonArray changes;
        for (const ChangeTexts& change : scenario.changes) changes.append(QJsonArray{change.month, change.delta});
        scenarios.append(QJsonObject{{QStringLiteral("name"), scenario.name}, {QStringLiteral("changes"), changes}});
    }
    root.insert(QStringLiteral("scenarios"), scenarios);
    if (!form.prepayments.isEmpty()) {
        QJsonArray prepayments;
        for (const PrepaymentTexts& prepayment : form.prepayments) {
            prepayments.append(QJsonObject{
                {QStringLiteral("name"), prepayment.name},
                {QStringLiteral("amount"), prepayment.amount},
                {QStringLiteral("like"), prepayment.like},
                {QStringLiteral("kind"), prepayment.kind == PrepaymentKind::Shorten ? 0 : 1},
                {QStringLiteral("fee"), prepayment.fee},
                {QStringLiteral("every"), prepayment.every},
                {QStringLiteral("times"), prepayment.times},
            });
        }
        root.insert(QStringLiteral("prepayments"), prepayments);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool FormFromJson(const QByteArray& json, ComparisonForm& form) {
    if (json.size() > kMaxJson) return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject root = document.object();
    const QJsonArray offers = root.value(QStringLiteral("offers")).toArray();
    const QJsonArray scenarios = root.value(QStringLiteral("scenarios")).toArray();
    if (offers.isEmpty() || offers.size() > kMaxOffers || scenarios.isEmpty() || scenarios.size() > kMaxScenarios)
        return false;
    ComparisonForm read;
    const QJsonObject texts = root.value(QStringLiteral("texts")).toObject();
    for (const QList<BoxField>* boxes : {&LoanBoxes(), &TaxBoxes(), &BorrowerBoxes()})
        for (const BoxField& box : *boxes) {
            const QString text = Text(texts, box.key);
            if (!text.isEmpty()) read.texts.insert(QString::fromLatin1(box.key), text);
        }
    read.currentKind = static_cast<RateKind>(Choice(root, "kind", 2));
    read.currentRule = static_cast<ReviewRuleKind>(Choice(root, "rule", 1));
    read.tax = Flag(root, "tax");
    read.taxByHouse = Flag(root, "taxByHouse");
    read.taxHouse = static_cast<HouseKind>(Choice(root, "taxHouse", kHouseKindCount - 1));
    read.taxHousehold = static_cast<Household>(Choice(root, "taxHousehold", 1));
    // -1 (as the rule assumes) or a rate of the consumption tax; anything else is the default.
    const int consumption = root.value(QStringLiteral("taxConsumption")).toInt(-1);
    read.taxConsumption = consumption == 0 || consumption == 5 || consumption == 8 || consumption == 10 ? consumption : -1;
    read.taxPermit = Flag(root, "taxPermit");
    read.taxContract = Flag(root, "taxContract");
    for (const QJsonValue& value : offers) {
        const QJsonObject object = value.toObject();
        OfferTexts offer;
        offer.name = Text(object, "name");
        offer.kind = static_cast<RateKind>(Choice(object, "kind", 2));
        offer.rate = Text(object, "rate");
        offer.months = Text(object, "months");
        offer.fixedYears = Text(object, "fixedYears");
        offer.afterRate = Text(object, "afterRate");
        offer.rule = static_cast<ReviewRuleKind>(Choice(object, "rule", 1));
        offer.addOn = Text(object, "addOn");
        offer.handling = Text(object, "handling");
        offer.handlingPercent = Flag(object, "handlingPercent");
        offer.guarantee = Text(object, "guarantee");
        offer.guaranteePercent = Flag(object, "guaranteePercent");
        offer.registration = Text(object, "registration");
        offer.stamp = Text(object, "stamp");
        offer.electronic = Flag(object, "electronic");
        offer.financed = BorrowedOf(object.value(QLatin1String("financed")));
        offer.discounts = Text(object, "discounts");
        offer.ageLimit = Text(object, "ageLimit");
        offer.maxYears = Text(object, "maxYears");
        offer.screeningRate = Text(object, "screeningRate");
        offer.maxRatio = Text(object, "maxRatio");
        read.offers << offer;
    }
    for (const QJsonValue& value : scenarios) {
        const QJsonObject object = value.toObject();
        ScenarioTexts scenario;
        scenario.name = Text(object, "name");
        const QJsonArray changes = object.value(QStringLiteral("changes")).toArray();
        for (qsizetype k = 0; k < changes.size(); ++k) {
            const QJsonArray pair = changes[k].toArray();
            if (pair.size() != 2 || !IsBoxText(pair[0]) || !IsBoxText(pair[1])) continue;
            scenario.changes << ChangeTexts{pair[0].toString(), pair[1].toString()};
        }
        read.scenarios << scenario;
    }
    // Early repayments past the four a comparison holds, or naming an offer that is not there,
    // are left out; the rest of the form is kept.
    const QJsonArray prepayments = root.value(QStringLiteral("prepayments")).toArray();
    for (qsizetype p = 0; p < std::min<qsizetype>(prepayments.size(), kMaxPrepaymentRows); ++p) {
        const QJsonObject object = prepayments[p].toObject();
        PrepaymentTexts prepayment;
        prepayment.name = Text(object, "name");
        prepayment.amount = Text(object, "amount");
        const int like = object.value(QLatin1String("like")).toInt(-1);
        prepayment.like = like >= 0 && like < read.offers.size() ? like : -1;
        prepayment.kind = Choice(object, "kind", 1) == 0 ? PrepaymentKind::Shorten : PrepaymentKind::Lower;
        prepayment.fee = Text(object, "fee");
        prepayment.every = Text(object, "every");
        prepayment.times = Text(object, "times");
        read.prepayments << prepayment;
    }
    form = read;
    return true;
}

}  // namespace

void SaveFormState(QSettings& settings, const ComparisonForm& form, bool shown, const QString& folder) {
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("format"), QString::number(kFormat));
    // The comparison as its document when every check passes, so that whatever the document
    // holds comes back; the texts as typed in any case (a check that fails keeps its text).
    const FormReading reading = ReadForm(form);
    if (reading.input) settings.setValue(QStringLiteral("document"), QString::fromStdString(WriteDocument(*reading.input)));
    settings.setValue(QStringLiteral("form"), QString::fromUtf8(FormToJson(form)));
    settings.setValue(QStringLiteral("shown"), shown ? QStringLiteral("1") : QStringLiteral("0"));
    if (!folder.isEmpty()) settings.setValue(QStringLiteral("saveFolder"), folder);
    settings.endGroup();
    settings.sync();
}

bool FormStateShown(QSettings& settings) {
    if (settings.status() != QSettings::NoError) return false;
    const QString format = SettingsText(settings, kGroup + QStringLiteral("/format"));
    return (format == QString::number(kFormat) || format == QString::number(kOldFormat)) &&
           SettingsText(settings, kGroup + QStringLiteral("/shown")) == QStringLiteral("1");
}

FormState LoadFormState(QSettings& settings) {
    FormState state;
    if (settings.status() != QSettings::NoError) return state;
    settings.beginGroup(kGroup);
    const auto text = [&settings](const QString& key) { return SettingsText(settings, key); };
    const QString format = text(QStringLiteral("format"));
    const bool hasDocument = settings.contains(QStringLiteral("document"));
    const QString document = text(QStringLiteral("document"));
    const QString json = text(QStringLiteral("form"));
    state.shown = text(QStringLiteral("shown")) == QStringLiteral("1");
    const QString remembered = text(QStringLiteral("saveFolder"));
    settings.endGroup();
    if (format != QString::number(kFormat) && format != QString::number(kOldFormat)) return state;
    if (remembered.size() <= 4096 && QDir::isAbsolutePath(remembered) && QFileInfo(remembered).isDir())
        state.folder = remembered;
    const QString lost = QStringLiteral("前回の比較を元どおりには戻せませんでした。");
    if (hasDocument) {
        const QByteArray bytes = document.toUtf8();
        const DocumentReading reading =
            document.size() > kMaxJson ? DocumentReading{std::nullopt, "大きすぎます。", ""}
                                       : ReadDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (reading.input) {
            // The texts as typed when they give this very comparison (the user's own way of
            // writing a figure kept); the document's otherwise.
            ComparisonForm typed;
            if (FormFromJson(json.toUtf8(), typed)) {
                const FormReading again = ReadForm(typed);
                if (again.input && WriteDocument(*again.input) == WriteDocument(*reading.input)) {
                    state.form = typed;
                    return state;
                }
            }
            state.form = FormOf(*reading.input);
            return state;
        }
        QString what = QString::fromStdString(reading.message);
        if (!reading.field.empty()) what = QStringLiteral("「%1」：").arg(QString::fromStdString(reading.field)) + what;
        state.notice = lost + QStringLiteral("保存されていた比較の文書が読めません（%1）。").arg(what);
    }
    ComparisonForm form;
    if (FormFromJson(json.toUtf8(), form)) {
        state.form = form;
        if (!state.notice.isEmpty()) state.notice += QStringLiteral("入力したときの文字のまま戻しました。");
    } else if (hasDocument || !json.isEmpty()) {
        state.notice = lost + QStringLiteral("例の比較を表示しています。");
    }
    return state;
}

}  // namespace tavrelo::comparison
