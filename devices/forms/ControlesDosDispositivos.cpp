/*
 * Supplies the device screens with keyboard handling for their boxes, a lookup call and small
 * factories for line edits and buttons. TeclasDosCampos splits the work: Enter goes through the
 * screen's TeclasDaTela, while F2 and focus loss arrive in its event filter. Both ways can lead to
 * the same exit handler, so they share m_jaSaiu to count one departure once.
 */
#include "devices/forms/ControlesDosDispositivos.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vx::devices::forms {

TeclasDosCampos::TeclasDosCampos(QWidget *tela) : QObject(tela), m_tela(tela)
{
    // The children are gathered once, here, so boxes created later get neither the filter nor the
    // Enter order: construct this after the whole screen is built.
    QList<QWidget *> caixas, botoes;
    for (QWidget *w : tela->findChildren<QWidget *>()) {
        // The edit inside a list is the list's.
        if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))
            caixas << w;
        else if (qobject_cast<QComboBox *>(w))
            caixas << w;
        else if (qobject_cast<QPushButton *>(w))
            botoes << w;
    }
    for (QWidget *w : caixas)
        w->installEventFilter(this);
    ui::TeclasDaTela::de(tela).enterAvanca(caixas).enterPassa(botoes);
}

void TeclasDosCampos::ficaNoEnter(QLineEdit *campo)
{
    ui::TeclasDaTela::de(m_tela).enterFaz(campo, [campo] {
        // returnPressed is emitted by hand for the handlers connected to it; false then keeps the
        // focus in place.
        emit campo->returnPressed();
        return false;
    });
}

void TeclasDosCampos::aoSair(QWidget *campo, std::function<void()> saida)
{
    m_saidas[campo] = std::move(saida);
    // Enter runs the exit first, then moves on.
    ui::TeclasDaTela::de(m_tela).enterFaz(campo, [this, campo] {
        m_saidas[campo]();
        m_jaSaiu = campo;
        return true;
    });
}

bool TeclasDosCampos::eventFilter(QObject *alvo, QEvent *evento)
{
    // Focus arriving at another box drops a mark left by an Enter that no focus loss followed, so
    // it can't swallow a later exit.
    if (evento->type() == QEvent::FocusIn && alvo != m_jaSaiu)
        m_jaSaiu = nullptr;
    if (evento->type() == QEvent::FocusOut) {
        if (alvo == m_jaSaiu) {
            m_jaSaiu = nullptr;
            return false;
        }
        const auto it = m_saidas.find(alvo);
        if (it != m_saidas.end())
            it->second();
        return false;
    }
    if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_F2)
        return false;
    const auto it = m_consultas.find(alvo);
    if (it == m_consultas.end())
        return false;
    it->second();
    return true;
}

QString consultar(shell::IContextoDoMenu &contexto, const QStringList &campos, const QStringList &titulos,
                  const QString &tabela, const QString &retorno)
{
    shell::PedidoDeConsulta p;
    p.campos = campos;
    p.titulos = titulos;
    p.tabela = tabela;
    p.campoRetorno = retorno;
    try {
        return contexto.Dialogos().Consultar(p).valor;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
}

QLineEdit *novoCampo(QWidget *dono, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QPushButton *novoBotao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a box
    // could click it.
    b->setAutoDefault(false);
    return b;
}

} // namespace vx::devices::forms
