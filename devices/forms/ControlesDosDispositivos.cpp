#include "devices/forms/ControlesDosDispositivos.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vx::devices::forms {

TeclasDosCampos::TeclasDosCampos(QWidget *tela) : QObject(tela), m_tela(tela)
{
    for (QWidget *w : tela->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            w->installEventFilter(this);
}

void TeclasDosCampos::sair(QObject *campo)
{
    const auto it = m_saidas.find(campo);
    if (it != m_saidas.end())
        it->second();
}

bool TeclasDosCampos::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && alvo != m_jaSaiu)
        m_jaSaiu = nullptr;
    if (evento->type() == QEvent::FocusOut) {
        if (alvo == m_jaSaiu)
            m_jaSaiu = nullptr;
        else
            sair(alvo);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_F2) {
        const auto it = m_consultas.find(alvo);
        if (it == m_consultas.end())
            return false;
        it->second();
        return true;
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // The box's own Enter handling runs first, then its exit handler.
    if (auto *ed = qobject_cast<QLineEdit *>(alvo))
        emit ed->returnPressed();
    if (m_ficam.count(alvo))
        return true;
    sair(alvo);
    m_jaSaiu = alvo;
    auto *w = qobject_cast<QWidget *>(alvo);
    QWidget *proximo = w->nextInFocusChain();
    while (proximo && proximo != w && (!proximo->isEnabled() || !proximo->isVisible() || proximo->focusPolicy() == Qt::NoFocus
                                       || qobject_cast<QPushButton *>(proximo)))
        proximo = proximo->nextInFocusChain();
    if (proximo && proximo != w)
        proximo->setFocus(Qt::TabFocusReason);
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
    b->setAutoDefault(false);
    return b;
}

} // namespace vx::devices::forms
