#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace vx {

// One setting of the installation, declared once: where it is kept in the
// program's settings (QSettings, organisation "Vendrix"), the environment
// variable that overrides it (scripts and tests), its default and limits,
// whether it is a secret, and the label of its field. Loading and saving
// come from the declaration, and so does the field of a settings screen
// (SettingsForm in core/ui). Tables of declarations read best with
// designated initialisers: {.group = u"Rede"_s, .key = u"CAAdicional"_s, ...}.
//
// Group and key are found without regard to letter case, as the registry
// keys of the original always were, and written in the declared spelling
// (other spellings of the same key are removed). Values are kept as text.
struct Setting
{
    enum class Kind : std::uint8_t {
        Text,   // one line, trimmed; `maximum` bounds its length (0: no bound)
        Number, // an integer from `minimum` to `maximum` (both 0: any)
        Flag,   // true or false
        Secret, // a password or key: stored only as SecretBox cipher text, never shown
    };
    // What a secret found in the clear means.
    enum class ClearSecret : std::uint8_t {
        Refuse, // it cannot be read: the user must type it again
        Adopt,  // a value that a tool outside the program put there: taken, and stored encrypted at once
    };

    QString group = {}; // "Rede", "KorvisnfC/Email"
    QString key = {};   // "SiteDeVerificacao"
    Kind kind = Kind::Text;
    QString fallback = {}; // when nothing is stored, in the stored text form
    QString label = {};    // the field's label on a settings screen
    int minimum = 0;
    int maximum = 0;
    // When this variable is set (even empty) its value replaces the stored one.
    const char *environment = nullptr;
    ClearSecret clearSecret = ClearSecret::Refuse;

    // "Rede/SiteDeVerificacao"
    QString path() const;
    // A number with limits (not both 0).
    bool bounded() const { return minimum != 0 || maximum != 0; }
    // The label, or the path for a setting without one: what messages name.
    QString name() const;
    // The environment variable is set: the stored value does not count.
    bool overridden() const;
    // A value is stored (a secret's presence is told without decrypting it).
    bool isStored() const;

    // The value as text: the environment's, the stored one or the default.
    // A secret comes back decrypted; one in the clear raises vx::Error
    // (Refuse) or is encrypted in place (Adopt), and so does cipher text that
    // does not decrypt with this installation's key.
    QString text() const;
    // A number outside its limits or not a number gives the default.
    int number() const;
    bool flag() const;
    // By kind: QString (text, secret), int or bool.
    QVariant load() const;

    // The message for a value that may not be saved, naming the setting;
    // empty when it may.
    QString problem(const QVariant &value) const;
    // Writes the value (vx::Error with problem()'s message when it may not
    // be saved). A secret is encrypted; an empty secret removes the key.
    void save(const QVariant &value) const;
    void remove() const;
};

} // namespace vx
