#pragma once

#include "core/util/DialogService.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::test {

// Stands in for the dialog service while a test runs (GuiTest installs one
// per test): every standard box, save-file dialog and desktop hand-off is
// answered from the script and recorded, so no modal loop ever runs.
//
//   dialogs().answer(u"Sim"_s);           // the next box: press "Sim"
//   dialogs().close();                    // the next box: Alt+F4 / Esc
//   dialogs().chooseFile(path);           // the next save dialog picks path ("" cancels)
//   EXPECT_EQ(dialogs().texts(), QStringList{u"..."_s});
//
// A box that arrives with nothing scripted fails the test and is closed
// without a button, unless setDefaultAnswer() says what to press.
class DialogSink final : public DialogService
{
public:
    DialogSink();  // puts itself in place
    ~DialogSink() override; // restores the service it replaced

    void answer(const QString &buttonCaption);
    void close();
    void chooseFile(const QString &path);
    void setDefaultAnswer(std::optional<QString> buttonCaption) { m_default = std::move(buttonCaption); }
    // A box of exactly this text is answered with this button every time it
    // comes, ahead of the script, and kept out of shown() and texts() (a
    // question a fixture's every action raises); standing() counts them.
    void answerAlways(const QString &text, const QString &buttonCaption) { m_standing.insert(text, buttonCaption); }
    void stopAnswering(const QString &text) { m_standing.remove(text); }
    int standing() const { return m_standingShown; }

    const QList<DialogRequest> &shown() const { return m_shown; }
    QStringList texts() const;
    const DialogRequest &last() const { return m_shown.last(); }
    // Save dialogs asked for: their captions.
    const QStringList &saveDialogs() const { return m_saveDialogs; }
    // Files handed to the desktop.
    const QStringList &opened() const { return m_opened; }
    // Whether the desktop has a program that opens them (a machine without
    // a PDF viewer has none).
    void setOpensFiles(bool abre) { m_opensFiles = abre; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    int ask(const DialogRequest &request) override;
    QString chooseSaveFile(const QString &caption, const QString &suggested, const QString &filter) override;
    bool openExternally(const QString &path) override;

private:
    DialogService *m_previous = nullptr;
    QList<std::optional<QString>> m_answers; // nullopt: close without a button
    QStringList m_files;
    std::optional<QString> m_default;
    QHash<QString, QString> m_standing;
    int m_standingShown = 0;
    QList<DialogRequest> m_shown;
    QStringList m_saveDialogs;
    QStringList m_opened;
    bool m_opensFiles = true;
};

} // namespace vx::test
