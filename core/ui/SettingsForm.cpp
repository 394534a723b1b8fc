/*
 * Builds one input per setting, fills the inputs from the settings and writes them back. The lists
 * of settings and of fields run in parallel, so one index serves both, and the setting's kind,
 * which chose the widget, also tells which type to cast it back to. Saving checks everything
 * first, writes second and then reloads the form.
 */
#include "core/ui/SettingsForm.h"

#include "core/util/Error.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

using namespace Qt::StringLiterals;

namespace vx {

namespace {

QWidget *makeField(const Setting &s, QWidget *parent)
{
    switch (s.kind) {
    case Setting::Kind::Number: {
        auto *spin = new QSpinBox(parent);
        // A QSpinBox starts with the range 0 to 99 and clamps what it is given, so a number
        // without limits needs the full int range set before its value is loaded.
        if (s.bounded())
            spin->setRange(s.minimum, s.maximum);
        else
            spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return spin;
    }
    case Setting::Kind::Flag:
        return new QCheckBox(parent);
    case Setting::Kind::Text:
    case Setting::Kind::Secret: {
        auto *edit = new QLineEdit(parent);
        // A maximum of 0 means no limit of its own; the line edit then keeps Qt's default.
        if (s.maximum > 0)
            edit->setMaxLength(s.maximum);
        if (s.kind == Setting::Kind::Secret)
            edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    }
    return nullptr;
}

} // namespace

SettingsForm::SettingsForm(QList<Setting> settings, QWidget *parent)
    : QWidget(parent), m_settings(std::move(settings)), m_layout(new QFormLayout(this))
{
    for (const Setting &s : m_settings) {
        QWidget *f = makeField(s, this);
        f->setObjectName(s.path());
        if (s.overridden()) {
            f->setEnabled(false);
            f->setToolTip(u"Definido pela variável de ambiente %1."_s.arg(QString::fromLatin1(s.environment)));
        }
        m_layout->addRow(s.name() + u':', f);
        // Appended once per setting, in the same order, which keeps m_fields[i] the field of
        // m_settings[i].
        m_fields << f;
    }
    load();
}

QWidget *SettingsForm::field(const QString &path) const
{
    for (int i = 0; i < m_settings.size(); ++i)
        if (m_settings[i].path() == path)
            return m_fields[i];
    return nullptr;
}

void SettingsForm::load()
{
    for (int i = 0; i < m_settings.size(); ++i) {
        const Setting &s = m_settings[i];
        QWidget *f = m_fields[i];
        switch (s.kind) {
        case Setting::Kind::Number:
            static_cast<QSpinBox *>(f)->setValue(s.number());
            break;
        case Setting::Kind::Flag:
            static_cast<QCheckBox *>(f)->setChecked(s.flag());
            break;
        case Setting::Kind::Text:
            static_cast<QLineEdit *>(f)->setText(s.text());
            break;
        case Setting::Kind::Secret: {
            // Only whether one is kept: the secret itself is never decrypted for a screen.
            auto *edit = static_cast<QLineEdit *>(f);
            edit->clear();
            edit->setPlaceholderText(s.overridden() || s.isStored() ? u"(gravada)"_s : QString());
            break;
        }
        }
    }
}

// Reads the input as it stands, saved or not; both text kinds leave the switch to share the line
// edit's return.
QVariant SettingsForm::typed(int i) const
{
    QWidget *f = m_fields[i];
    switch (m_settings[i].kind) {
    case Setting::Kind::Number:
        return static_cast<QSpinBox *>(f)->value();
    case Setting::Kind::Flag:
        return static_cast<QCheckBox *>(f)->isChecked();
    case Setting::Kind::Text:
    case Setting::Kind::Secret:
        break;
    }
    return static_cast<QLineEdit *>(f)->text();
}

void SettingsForm::save()
{
    // Two passes: with a bad third field, the first two are not written either. `changing` carries
    // the accepted indexes to the second pass.
    QList<int> changing;
    for (int i = 0; i < m_settings.size(); ++i) {
        const Setting &s = m_settings[i];
        // An empty secret means "unchanged", so it is neither checked nor written.
        if (s.overridden() || (s.kind == Setting::Kind::Secret && typed(i).toString().isEmpty()))
            continue;
        const QString wrong = s.problem(typed(i));
        if (!wrong.isEmpty()) {
            // Puts the cursor on the offending field before the message goes up.
            m_fields[i]->setFocus();
            throw Error(wrong);
        }
        changing << i;
    }
    for (int i : changing)
        m_settings[i].save(typed(i));
    // Wipes a secret just typed from its field and brings back the "(gravada)" hint.
    load();
}

} // namespace vx
