#include "tests/support/GuardaDasJanelasModais.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>

namespace vx::test {

namespace {

namespace Constants {
// How often the watch looks: it runs in the window's own loop.
constexpr int Intervalo = 250;
// Labels named for a window of the program's own (its message box, a form).
constexpr int MaxRotulos = 6;
} // namespace Constants

QString textoDaJanela(const QWidget *janela)
{
    if (const auto *caixa = qobject_cast<const QMessageBox *>(janela))
        return caixa->informativeText().isEmpty() ? caixa->text() : caixa->text() + u' ' + caixa->informativeText();
    if (const auto *entrada = qobject_cast<const QInputDialog *>(janela))
        return entrada->labelText();
    if (const auto *progresso = qobject_cast<const QProgressDialog *>(janela))
        return progresso->labelText();
    QStringList textos;
    for (const QLabel *rotulo : janela->findChildren<QLabel *>()) {
        const QString t = rotulo->text().trimmed();
        if (!t.isEmpty() && !rotulo->isHidden() && textos.size() < Constants::MaxRotulos)
            textos << t;
    }
    return textos.join(QStringLiteral(" | "));
}

} // namespace

QString DescricaoDaJanela(const QWidget *janela)
{
    if (!janela)
        return QStringLiteral("(none)");
    QString d = QString::fromLatin1(janela->metaObject()->className()) + QStringLiteral(" \"") + janela->windowTitle()
                + u'"';
    if (const QString texto = textoDaJanela(janela); !texto.isEmpty())
        d += QStringLiteral(": \"") + texto + u'"';
    return d;
}

GuardaDasJanelasModais::GuardaDasJanelasModais(std::chrono::milliseconds limite) : m_limite(limite)
{
    m_timer.setInterval(Constants::Intervalo);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { verificar(); });
    m_timer.start();
}

void GuardaDasJanelasModais::verificar()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != m_janela) {
        m_janela = modal;
        m_desde.start();
        m_tentativas = 0;
        return;
    }
    if (!modal || m_desde.elapsed() < m_limite.count())
        return;
    // First as the user closes it (Esc); one that refuses is hidden, which
    // ends a dialog's loop as well; past that the watchdog has the last word.
    switch (m_tentativas++) {
    case 0:
        ADD_FAILURE() << "a modal window stood open for " << m_desde.elapsed() / 1000
                      << " s with nobody to answer it, and was closed: " << DescricaoDaJanela(modal).toStdString();
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
        break;
    case 1:
        modal->hide();
        break;
    default:
        break;
    }
}

} // namespace vx::test
