/*
 * A flat button counts the documents waiting in contingency and runs the queue that resends them.
 * Iniciar() builds the queue from the menu's context and connects its two signals: one brings the
 * pending list, which sets the text and visibility, the other the authorised rows, which are
 * passed to AoAutorizar. A click opens a dialog made from the last list received. The setters have
 * to be called before Iniciar(), which copies their functions into the queue's settings.
 */
#include "fiscal/nfe/forms/PainelDaContingencia.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/envio/FilaDeContingencia.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

PainelDaContingencia::PainelDaContingencia(shell::IContextoDoMenu &contexto, QWidget *parent,
                                           DocumentosEmContingencia documentos)
    : QPushButton(parent), m_contexto(contexto), m_documentos(documentos)
{
    setObjectName(u"pnlContingencia"_s);
    setFlat(true);
    // A click on the panel leaves the keyboard focus in the field being typed.
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(this, &QPushButton::clicked, this, &PainelDaContingencia::mostrarLista);
}

// Defined here, where FilaDeContingencia is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
PainelDaContingencia::~PainelDaContingencia() = default;

bool PainelDaContingencia::Iniciada() const { return m_fila && m_fila->Iniciada(); }

void PainelDaContingencia::ReenviarAgora()
{
    if (m_fila)
        m_fila->ProcessarAgora();
}

void PainelDaContingencia::Iniciar(int intervaloMs, bool passarAgora)
{
    FilaDeContingencia::Ambiente ambiente;
    ambiente.conexao = m_contexto.DM().Conexao().info();
    ambiente.empresaAtual = m_contexto.EmpresaAtual();
    ambiente.config = m_contexto.ConfigAtual();
    ambiente.documentos = m_documentos;
    ambiente.terminal.CaminhoNFE = m_contexto.Sessao().CaminhoNFE;
    ambiente.terminal.CaminhoNFC = m_contexto.Sessao().CaminhoNFC;
    ambiente.prepararComponente = m_preparar;
    ambiente.copiaEmPdf = m_copiaEmPdf;
    // Calling Iniciar() again destroys the earlier queue and puts a new one in its place.
    m_fila = std::make_unique<FilaDeContingencia>(ambiente, intervaloMs);
    // Connected before the queue starts, so the news of a first immediate pass is not missed.
    connect(m_fila.get(), &FilaDeContingencia::PendentesAtualizados, this, &PainelDaContingencia::Atualizar);
    connect(m_fila.get(), &FilaDeContingencia::NotasAutorizadas, this, &PainelDaContingencia::Autorizadas);
    m_fila->Iniciar(passarAgora);
}

void PainelDaContingencia::Autorizadas(const QList<int> &autocods)
{
    if (AoAutorizar)
        for (int autocod : autocods)
            AoAutorizar(autocod);
}

void PainelDaContingencia::Atualizar(const QList<NotaEmContingencia> &pendentes)
{
    m_pendentes = pendentes;
    setText(u"%1 em contingência: %2"_s.arg(nomeDoDocumento()).arg(pendentes.size()));
    // An empty list hides the panel again, so "0" is never seen on it.
    setVisible(!pendentes.isEmpty());
}

QString PainelDaContingencia::nomeDoDocumento() const
{
    return m_documentos == DocumentosEmContingencia::NFCe ? u"NFC-e"_s : u"NF-e"_s;
}

QStringList PainelDaContingencia::Linhas() const
{
    const QDateTime agora = m_contexto.Relogio().now();
    QStringList linhas;
    // Keeps the order of the pending list and sorts nothing, so oldest first depends on what
    // Atualizar() was given.
    for (const NotaEmContingencia &p : m_pendentes) {
        // Whole minutes, the rest cut: 11130 seconds make 185 minutes, shown as "3 h 5 min".
        // Without a valid issue date the age is 0.
        const qint64 minutos = p.emissao.isValid() ? p.emissao.secsTo(agora) / 60 : 0;
        const QString idade = minutos >= 60 ? u"%1 h %2 min"_s.arg(minutos / 60).arg(minutos % 60)
                                            : u"%1 min"_s.arg(minutos);
        const QString resposta = p.ultimoCStat > 0 ? u"última resposta da SEFAZ: %1"_s.arg(p.ultimoCStat)
                                                   : u"SEFAZ ainda não respondeu"_s;
        linhas << u"%1 %2 - emitida há %3 - %4"_s.arg(nomeDoDocumento()).arg(p.numero).arg(idade, resposta);
    }
    return linhas;
}

void PainelDaContingencia::mostrarLista()
{
    QDialog lista(window());
    lista.setObjectName(m_documentos == DocumentosEmContingencia::NFCe ? u"TF_NFCeContingencia"_s
                                                                       : u"TF_NFeContingencia"_s);
    lista.setWindowTitle(nomeDoDocumento() + u" em contingência"_s);
    auto *layout = new QVBoxLayout(&lista);
    auto *itens = new QListWidget(&lista);
    // Filled once on opening; news from the queue does not change a list already on screen.
    itens->addItems(Linhas());
    layout->addWidget(itens);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, &lista);
    // A button with ActionRole does not close the dialog by itself, so its handler calls accept()
    // after asking for the pass.
    auto *agora = botoes->addButton(u"Reenviar agora"_s, QDialogButtonBox::ActionRole);
    connect(agora, &QPushButton::clicked, &lista, [this, &lista] {
        ReenviarAgora();
        lista.accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, &lista, &QDialog::reject);
    layout->addWidget(botoes);
    lista.exec();
}

} // namespace vx::nfe
