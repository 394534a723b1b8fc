/*
 * Shows a button that counts the notes waiting in a background queue and, on a click, lists them.
 * Iniciar creates the queue, whose signal brings a whole new list to Atualizar; that call replaces
 * the stored one and sets text and visibility together. Linhas reads the same stored list, so the
 * window reflects the last update received.
 */
#include "sales/forms/PainelDaContingencia.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/envio/FilaDeContingencia.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;

PainelDaContingencia::PainelDaContingencia(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QPushButton(parent), m_contexto(contexto)
{
    setObjectName(u"pnlContingencia"_s);
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(this, &QPushButton::clicked, this, &PainelDaContingencia::mostrarLista);
}

// Defined here, where FilaDeContingencia is a complete type, since unique_ptr needs that to delete
// it and the header only declares it.
PainelDaContingencia::~PainelDaContingencia() = default;

void PainelDaContingencia::Iniciar(int intervaloMs)
{
    nfe::FilaDeContingencia::Ambiente ambiente;
    ambiente.conexao = m_contexto.DM().Conectar().info();
    ambiente.empresaAtual = m_contexto.EmpresaAtual();
    ambiente.config = m_contexto.ConfigAtual();
    m_fila = std::make_unique<nfe::FilaDeContingencia>(ambiente, intervaloMs);
    // Connected before the queue starts, so that the result of its first pass is not missed.
    connect(m_fila.get(), &nfe::FilaDeContingencia::PendentesAtualizados, this, &PainelDaContingencia::Atualizar);
    m_fila->Iniciar();
}

void PainelDaContingencia::Atualizar(const QList<nfe::NotaEmContingencia> &pendentes)
{
    m_pendentes = pendentes;
    setText(u"NFC-e em contingência: %1"_s.arg(pendentes.size()));
    setVisible(!pendentes.isEmpty());
}

QStringList PainelDaContingencia::Linhas() const
{
    const QDateTime agora = m_contexto.Relogio().now();
    QStringList linhas;
    for (const nfe::NotaEmContingencia &p : m_pendentes) {
        // Whole minutes, with an invalid emission counted as 0: 135 minutes read "2 h 15 min" and
        // 59 read "59 min".
        const qint64 minutos = p.emissao.isValid() ? p.emissao.secsTo(agora) / 60 : 0;
        const QString idade = minutos >= 60 ? u"%1 h %2 min"_s.arg(minutos / 60).arg(minutos % 60)
                                            : u"%1 min"_s.arg(minutos);
        const QString resposta = p.ultimoCStat > 0 ? u"última resposta da SEFAZ: %1"_s.arg(p.ultimoCStat)
                                                   : u"SEFAZ ainda não respondeu"_s;
        linhas << u"NFC-e %1 - emitida há %2 - %3"_s.arg(p.numero).arg(idade, resposta);
    }
    return linhas;
}

void PainelDaContingencia::mostrarLista()
{
    QDialog lista(window());
    lista.setObjectName(u"TF_NFCeContingencia"_s);
    lista.setWindowTitle(u"NFC-e em contingência"_s);
    auto *layout = new QVBoxLayout(&lista);
    auto *itens = new QListWidget(&lista);
    itens->addItems(Linhas());
    layout->addWidget(itens);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, &lista);
    auto *agora = botoes->addButton(u"Reenviar agora"_s, QDialogButtonBox::ActionRole);
    connect(agora, &QPushButton::clicked, &lista, [this, &lista] {
        // Until Iniciar has run there is no queue, and the button then just closes the list.
        if (m_fila)
            m_fila->ProcessarAgora();
        lista.accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, &lista, &QDialog::reject);
    layout->addWidget(botoes);
    lista.exec();
}

} // namespace vx::sales
