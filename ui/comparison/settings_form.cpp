// What the comparison face remembers between runs.
// SPDX-License-Identifier: MIT
#include "settings_form.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include "plan_settings.h"

namespace tavrelo::comparison {
namespace {

const QString kGroup = QStringLiteral("comparison");
constexpr int kFormat = 1;
constexpr qsizetype kMaxText = 64;
constexpr qsizetype kMaxChanges = 120;
constexpr qsizetype kMaxJson = 256 * 1024;

// A text as a person could have typed it into a box: short, no control characters.
bool IsBoxText(const QJsonValue& value) {
    if (!value.isString()) return false;
    const QString text = value.toString();
    if (text.size() > kMaxText) return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    return true;
}

QString Text(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return IsBoxText(value) ? value.toString() : QString();
}

int Choice(const QJsonObject& object, const char* key, int high) {
    const int value = object.value(QLatin1String(key)).toInt(-1);
    return value >= 0 && value <= high ? value : 0;
}

bool Flag(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toBool(false); }

// The entry at `key` when it is a text; otherwise empty.
QString SettingsText(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    return plan::IsSettingsText(value) ? value.toString() : QString();
}

}  // namespace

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
            {QStringLiteral("financed"), offer.financed},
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
    for (const QList<BoxField>* boxes : {&LoanBoxes(), &TaxBoxes()})
        for (const BoxField& box : *boxes) {
            const QString text = Text(texts, box.key);
            if (!text.isEmpty()) read.texts.insert(QString::fromLatin1(box.key), text);
        }
    read.currentKind = Choice(root, "kind", 1) == 1 ? RateKind::Variable : RateKind::Fixed;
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
        offer.financed = Flag(object, "financed");
        read.offers << offer;
    }
    for (const QJsonValue& value : scenarios) {
        const QJsonObject object = value.toObject();
        ScenarioTexts scenario;
        scenario.name = Text(object, "name");
        const QJsonArray changes = object.value(QStringLiteral("changes")).toArray();
        for (qsizetype k = 0; k < std::min(changes.size(), kMaxChanges); ++k) {
            const QJsonArray pair = changes[k].toArray();
            if (pair.size() != 2 || !IsBoxText(pair[0]) || !IsBoxText(pair[1])) continue;
            scenario.changes << ChangeTexts{pair[0].toString(), pair[1].toString()};
        }
        read.scenarios << scenario;
    }
    form = read;
    return true;
}

void SaveFormState(QSettings& settings, const ComparisonForm& form, bool shown, const QString& folder) {
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("format"), QString::number(kFormat));
    settings.setValue(QStringLiteral("form"), QString::fromUtf8(FormToJson(form)));
    settings.setValue(QStringLiteral("shown"), shown ? QStringLiteral("1") : QStringLiteral("0"));
    if (!folder.isEmpty()) settings.setValue(QStringLiteral("saveFolder"), folder);
    settings.endGroup();
    settings.sync();
}

bool FormStateShown(QSettings& settings) {
    if (settings.status() != QSettings::NoError) return false;
    return SettingsText(settings, kGroup + QStringLiteral("/format")) == QString::number(kFormat) &&
           SettingsText(settings, kGroup + QStringLiteral("/shown")) == QStringLiteral("1");
}

bool LoadFormState(QSettings& settings, ComparisonForm& form, bool& shown, QString& folder) {
    if (settings.status() != QSettings::NoError) return false;
    settings.beginGroup(kGroup);
    const auto text = [&settings](const QString& key) { return SettingsText(settings, key); };
    const bool ours = text(QStringLiteral("format")) == QString::number(kFormat);
    const QString json = text(QStringLiteral("form"));
    shown = text(QStringLiteral("shown")) == QStringLiteral("1");
    const QString remembered = text(QStringLiteral("saveFolder"));
    settings.endGroup();
    if (!ours || !FormFromJson(json.toUtf8(), form)) return false;
    if (remembered.size() <= 4096 && QDir::isAbsolutePath(remembered) && QFileInfo(remembered).isDir()) folder = remembered;
    return true;
}

}  // namespace tavrelo::comparison
