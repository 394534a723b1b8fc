/*
 * Reads, checks and writes one program setting described by a Setting object. A value comes from
 * the environment variable if that is set, then from QSettings, then from the fallback. Stored
 * names are matched without regard to case, and save leaves only the declared spelling. number,
 * flag and load build on text; save runs problem first and throws its message. Secrets pass
 * through SecretBox on their way in and out.
 */
#include "core/util/Setting.h"

#include "core/util/Error.h"
#include "core/util/SecretBox.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace vx {

namespace {

QSettings store()
{
    // QSettings cannot be copied. Returning it works because the unnamed object is built directly
    // in the caller's variable.
    return QSettings(u"Vendrix"_s, u"Vendrix"_s);
}

// Every stored spelling of group/key, each path component compared without case.
void collect(QSettings &s, const QStringList &parts, qsizetype i, const QString &key, const QString &prefix,
             QStringList &out)
{
    // All group parts are matched, so only keys are left to compare. For group "Mail/Smtp" and key
    // "Host", a stored "mail/SMTP/host" arrives here with prefix "mail/SMTP/" and is added as it
    // is spelled in the store.
    if (i == parts.size()) {
        for (const QString &k : s.childKeys())
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                out << prefix + k;
        return;
    }
    for (const QString &g : s.childGroups()) {
        if (g.compare(parts[i], Qt::CaseInsensitive) != 0)
            continue;
        // Each beginGroup needs its endGroup, or the next sibling would be looked up inside this
        // group.
        s.beginGroup(g);
        collect(s, parts, i + 1, key, prefix + g + u'/', out);
        s.endGroup();
    }
}

QStringList storedPaths(QSettings &s, const Setting &setting)
{
    QStringList out;
    // An empty group gives no parts, so collect compares the top-level keys at once.
    collect(s, setting.group.split(u'/', Qt::SkipEmptyParts), 0, setting.key, QString(), out);
    return out;
}

// The declared spelling when it is stored, else the first other one.
QString storedPath(QSettings &s, const Setting &setting)
{
    if (s.contains(setting.path()))
        return setting.path();
    const QStringList paths = storedPaths(s, setting);
    return paths.isEmpty() ? QString() : paths.first();
}

bool textIsTrue(const QString &text)
{
    const QString t = text.trimmed();
    return t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1" || t.compare(u"S", Qt::CaseInsensitive) == 0;
}

bool textIsFlag(const QString &text)
{
    // Stricter than textIsTrue, which takes whatever it does not know as false: "yes" reads as
    // false but is refused on saving.
    const QString t = text.trimmed();
    return textIsTrue(t) || t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0"
        || t.compare(u"N", Qt::CaseInsensitive) == 0;
}

} // namespace

QString Setting::path() const
{
    return group.isEmpty() ? key : group + u'/' + key;
}

QString Setting::name() const
{
    return label.isEmpty() ? path() : label;
}

bool Setting::overridden() const
{
    // A variable that is set but empty counts as well, so text() then returns an empty text and
    // not the fallback.
    return environment && qEnvironmentVariableIsSet(environment);
}

bool Setting::isStored() const
{
    QSettings s = store();
    return !storedPath(s, *this).isEmpty();
}

QString Setting::text() const
{
    if (overridden()) {
        const QString v = qEnvironmentVariable(environment);
        // Spaces may be part of a password, so secrets are not trimmed. One from the environment
        // is taken as plain text and is not decrypted.
        return kind == Kind::Secret ? v : v.trimmed();
    }
    QSettings s = store();
    const QString p = storedPath(s, *this);
    if (p.isEmpty())
        return fallback;
    const QString v = s.value(p).toString();
    if (kind != Kind::Secret)
        return v.trimmed();
    if (v.isEmpty() || SecretBox::isEncrypted(v))
        return SecretBox::decrypt(v);
    if (clearSecret == ClearSecret::Refuse)
        throw Error(u"A senha gravada não pode ser lida: grave-a novamente."_s, path());
    // Reading a secret stored in clear also writes it back encrypted, so an Error from save can
    // reach whoever only asked for the value.
    save(v);
    return v;
}

int Setting::number() const
{
    bool ok = false;
    const int n = text().toInt(&ok);
    // A value out of range is not clamped: with limits 1 to 100, a stored 250 gives the fallback.
    if (!ok || (bounded() && (n < minimum || n > maximum)))
        return fallback.toInt();
    return n;
}

bool Setting::flag() const
{
    return textIsTrue(text());
}

QVariant Setting::load() const
{
    switch (kind) {
    case Kind::Number:
        return number();
    case Kind::Flag:
        return flag();
    case Kind::Text:
    case Kind::Secret:
        break;
    }
    return text();
}

// Returns an empty text when the value is acceptable, else the message for the user.
QString Setting::problem(const QVariant &value) const
{
    switch (kind) {
    case Kind::Number: {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        if (!ok)
            return u"%1: informe um número inteiro."_s.arg(name());
        if (bounded() && (n < minimum || n > maximum))
            return u"%1: informe um valor de %2 a %3."_s.arg(name()).arg(minimum).arg(maximum);
        return {};
    }
    case Kind::Flag:
        if (value.typeId() != QMetaType::Bool && !textIsFlag(value.toString()))
            return u"%1: informe sim ou não."_s.arg(name());
        return {};
    case Kind::Text:
    case Kind::Secret: {
        const QString t = kind == Kind::Text ? value.toString().trimmed() : value.toString();
        // For texts maximum limits the length, not the value, and 0 means no limit.
        if (maximum > 0 && t.size() > maximum)
            return u"%1: no máximo %2 caracteres."_s.arg(name()).arg(maximum);
        return {};
    }
    }
    return {};
}

void Setting::save(const QVariant &value) const
{
    const QString wrong = problem(value);
    if (!wrong.isEmpty())
        throw Error(wrong);
    QString stored;
    switch (kind) {
    case Kind::Text:
        stored = value.toString().trimmed();
        break;
    case Kind::Number:
        // Stores the plain form of the number: " 007 " becomes "7".
        stored = QString::number(value.toString().trimmed().toInt());
        break;
    case Kind::Flag:
        // QVariant::toBool would take the text "N" as true, so texts go through textIsTrue.
        stored = (value.typeId() == QMetaType::Bool ? value.toBool() : textIsTrue(value.toString())) ? u"true"_s
                                                                                                     : u"false"_s;
        break;
    case Kind::Secret:
        if (value.toString().isEmpty()) {
            // An empty secret is not stored, so text() gives the fallback again.
            remove();
            return;
        }
        // Encrypted before anything is touched: a failure leaves the old value.
        stored = SecretBox::encrypt(value.toString());
        break;
    }
    QSettings s = store();
    // Other spellings go before the new value is written. Where names ignore case, as in the
    // Windows registry, they are the same entry, and removing them afterwards would delete the new
    // value.
    for (const QString &other : storedPaths(s, *this))
        if (other != path())
            s.remove(other);
    s.setValue(path(), stored);
}

void Setting::remove() const
{
    QSettings s = store();
    // All spellings must go, or storedPath would find a remaining one and bring an old value back.
    for (const QString &p : storedPaths(s, *this))
        s.remove(p);
}

} // namespace vx
