#pragma once

#include "core/util/QtForward.h"
#include "core/util/Setting.h"

#include <QList>
#include <QWidget>

namespace vx {

// The fields of a settings screen, made from the settings' declarations: a
// line edit for text (bounded by its maximum length), a spin box for a
// number (its limits), a check box for a flag and a password field for a
// secret, each under its label and named after its path. A setting that its
// environment variable overrides shows that value and cannot be changed. A
// secret is never shown: its field starts empty (saying whether one is
// stored), and left empty keeps the stored one. The screen around it holds
// the buttons and calls load() and save().
class SettingsForm : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsForm(QList<Setting> settings, QWidget *parent = nullptr);

    // Fills every field from what is stored.
    void load();
    // Writes every field that may change. A value that may not be saved
    // stops it before anything is written: vx::Error with the message, and
    // the fields keep what was typed.
    void save();

    const QList<Setting> &settings() const { return m_settings; }
    // The field of the setting with this path; null when none.
    QWidget *field(const QString &path) const;

private:
    QVariant typed(int i) const;

    QList<Setting> m_settings;
    QList<QWidget *> m_fields;
    QFormLayout *m_layout;
};

} // namespace vx
