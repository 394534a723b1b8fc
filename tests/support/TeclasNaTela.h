#pragma once

#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyCombination>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace vx::test {

// One row of a screen's keys: what is typed into a control, the keys pressed
// after it, and what follows, as the screen's own text gives it.
//
//     {.regra = "a point typed in the price is its comma", .controle = u"edtValor"_s,
//      .digitado = u"2.5"_s, .foco = u"edtExportador"_s, .texto = u"2,5"_s},
//     {.regra = "a letter refused", .controle = u"edtExportador"_s, .digitado = u"7x"_s,
//      .teclas = {}, .texto = u"7"_s, .mensagens = {u"\rInforme somente números!"_s}},
struct LinhaDeTeclas
{
    const char *regra;
    // The object name of the control typed into.
    QString controle;
    // Typed one key at a time over what the control holds (its text is
    // selected first, as Tab leaves it); empty types nothing.
    QString digitado = {};
    // Pressed after the typing, in order.
    std::vector<QKeyCombination> teclas = {QKeyCombination(Qt::Key_Return)};
    // The object name of the control that holds the keyboard afterwards;
    // empty: not looked at.
    QString foco = {};
    // The control's text once typed, before the keys that follow (which may
    // format it as they leave); unset: not looked at.
    std::optional<QString> texto = {};
    // The boxes shown while the keys were typed, in order.
    QStringList mensagens = {};
};

namespace teclas_detalhe {

inline QWidget *porNome(QWidget *tela, const QString &nome)
{
    if (tela->objectName() == nome)
        return tela;
    return tela->findChild<QWidget *>(nome);
}

// The widget that takes the typing of `controle`: itself, or the inner edit
// a compound control hands its focus to.
inline QWidget *quemDigita(QWidget *controle)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == controle || controle->isAncestorOf(f)) ? f : controle;
}

inline QString textoDe(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return w->property("text").toString();
}

// The named control that holds the keyboard: the focus widget or the
// nearest named one that holds it (the combo of an inner edit).
inline QString nomeDoFoco()
{
    QWidget *f = QApplication::focusWidget();
    while (f && (f->objectName().isEmpty() || f->objectName().startsWith(u"qt_")))
        f = f->parentWidget();
    return f ? f->objectName() : QStringLiteral("(nenhum)");
}

} // namespace teclas_detalhe

// Types the row into the shown screen and compares what follows. The boxes
// are read from `caixas`, cleared first; an answer for them must be set
// (setDefaultAnswer) when the row expects one.
inline ::testing::AssertionResult ConferirTeclas(QWidget *tela, DialogSink &caixas, const LinhaDeTeclas &linha)
{
    namespace d = teclas_detalhe;
    QWidget *controle = d::porNome(tela, linha.controle);
    if (!controle)
        return ::testing::AssertionFailure() << "no control named " << linha.controle.toStdString();
    if (!tela->isVisible())
        tela->show();
    QApplication::setActiveWindow(tela->window());
    controle->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return controle->hasFocus() || controle->isAncestorOf(QApplication::focusWidget()); },
                         30000))
        return ::testing::AssertionFailure() << linha.controle.toStdString() << " never took the focus";
    caixas.clear();
    if (auto *e = qobject_cast<QLineEdit *>(d::quemDigita(controle)))
        e->selectAll();
    for (const QChar c : linha.digitado)
        QTest::keyClicks(d::quemDigita(controle), QString(c));
    const QString digitadoFicou = d::textoDe(controle);
    for (const QKeyCombination &k : linha.teclas)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : controle, k.key(),
                        k.keyboardModifiers());
    QCoreApplication::processEvents();

    ::testing::AssertionResult r = ::testing::AssertionSuccess();
    QStringList erros;
    if (linha.texto && digitadoFicou != *linha.texto)
        erros << QStringLiteral("text \"%1\" where \"%2\" was expected").arg(digitadoFicou, *linha.texto);
    if (!linha.foco.isEmpty() && d::nomeDoFoco() != linha.foco)
        erros << QStringLiteral("focus on %1 where %2 was expected").arg(d::nomeDoFoco(), linha.foco);
    if (caixas.texts() != linha.mensagens)
        erros << QStringLiteral("boxes [%1] where [%2] were expected")
                     .arg(caixas.texts().join(u" | "), linha.mensagens.join(u" | "));
    if (erros.isEmpty())
        return r;
    return ::testing::AssertionFailure() << linha.regra << ": " << erros.join(u"; ").toStdString();
}

// Every row of a screen's table typed in order into the screen, shown as
// the active window; each row that does not hold is a failure of its own.
inline void ConferirTabelaDeTeclas(QWidget *tela, DialogSink &caixas, const std::vector<LinhaDeTeclas> &linhas)
{
    tela->show();
    QApplication::setActiveWindow(tela);
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(tela, caixas, l));
}

// The same, the boxes the rows show answered "OK".
inline void ConferirLinhas(QWidget *tela, DialogSink &caixas, const std::vector<LinhaDeTeclas> &linhas)
{
    caixas.setDefaultAnswer(QStringLiteral("OK"));
    ConferirTabelaDeTeclas(tela, caixas, linhas);
}

// The same in a screen test with its ModalGuard: the boxes the rows show
// answered "OK", and no other modal window may have opened meanwhile (the
// failure names those that did).
inline void ConferirTabelaDeTeclas(QWidget *tela, DialogSink &caixas, const ModalGuard &modais,
                                   const std::vector<LinhaDeTeclas> &linhas)
{
    ConferirLinhas(tela, caixas, linhas);
    EXPECT_EQ(modais.unexpectedCount(), 0)
        << "modal windows no row expected: " << modais.unexpectedWindows().join(u" | ").toStdString();
}

// Rows of Enter on each control of `ordem` but the last, the focus going to
// the one after it.
inline std::vector<LinhaDeTeclas> EnterEmOrdem(const QStringList &ordem)
{
    std::vector<LinhaDeTeclas> linhas;
    for (qsizetype k = 0; k + 1 < ordem.size(); ++k)
        linhas.push_back({.regra = "Enter moves to the next control", .controle = ordem[k], .foco = ordem[k + 1]});
    return linhas;
}

// The box's right-click menu opened and its "Colar" chosen, as a user
// pastes with the mouse; fails when the box opens no menu or the menu has
// no "Colar".
inline ::testing::AssertionResult ColarPeloMenu(QLineEdit *caixa)
{
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2), caixa->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(caixa, &clique);
    auto *aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!aberto)
        return ::testing::AssertionFailure() << "no menu opened over " << caixa->objectName().toStdString();
    const QList<QAction *> acoes = aberto->actions();
    const auto colagem = std::find_if(acoes.cbegin(), acoes.cend(), [](const QAction *a) {
        return a->text().startsWith(QStringLiteral("C&olar"));
    });
    if (colagem == acoes.cend()) {
        aberto->close();
        return ::testing::AssertionFailure() << "the menu of " << caixa->objectName().toStdString()
                                             << " has no \"Colar\"";
    }
    (*colagem)->trigger();
    aberto->close();
    return ::testing::AssertionSuccess();
}

} // namespace vx::test
