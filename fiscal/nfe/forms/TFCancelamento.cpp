/*
 * Cancels an issued note at the tax authority and then in the database. A search by order, number
 * or key fills the boxes; Button2Click checks them, rebuilds the note from the key in the box and
 * starts the exchange as a task; concluir, called when the task ends well, writes the database and
 * reports. Two flags steer this: m_ocupado blocks a second request and the closing of the window
 * during an exchange, and m_achadaPeloPedido keeps the number and key searches from replacing a
 * note found by order.
 */
#include "fiscal/nfe/forms/TFCancelamento.h"

#include "core/db/Session.h"
#include "core/db/SqlUtil.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"
#include "fiscal/nfe/forms/EventoImpresso.h"

#include <QFileInfo>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

QString tipoDoModelo(const QString &modelo)
{
    return modelo == u"55" ? u"NF-e"_s : modelo == u"65" ? u"NFC-e"_s : u"NF-e / NFC-e"_s;
}

// The note's company as the exchange needs it: its state, certificate and folders.
struct EmpresaDaNota
{
    TT_EMP empresa;
    QString pastaNFe, pastaNFCe;
};

EmpresaDaNota empresaDaNota(shell::IContextoDoMenu &c, int cdemp)
{
    EmpresaDaNota e;
    // The whole row: the event signs with the note's company's certificate
    // (its serial, or its file and password), never the logged company's.
    TT_EMP linha;
    if (orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(c.DM().Conexao())).findByKey(cdemp, linha)) {
        e.empresa = linha;
        // Both folders come from the same row as the certificate, so the folder passed to the
        // exchange belongs to the note's company even when another one is logged in.
        e.pastaNFe = linha.CAMINHONFE().trimmed();
        e.pastaNFCe = linha.CAMINHONFC().trimmed();
    } else {
        e.empresa = c.EmpresaAtual();
    }
    return e;
}

} // namespace

TFCancelamento::TFCancelamento(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_fabrica(FabricaPadrao(contexto))
{
    setObjectName(u"TFCancelamento"_s);
    setWindowTitle(u"Cancelamento de Documento Fiscal Eletrônico - DF-e"_s);
    // The buttons must exist first: limparDadosDaNota reads rbNFCe, which montar creates.
    montar();
    limparDadosDaNota();
}

TFCancelamento::~TFCancelamento()
{
    // Closing the window moves the focus out of a box, whose exit handler
    // (a search) must not run on the members already destroyed.
    controles::desligarDosFilhos(this);
}

void TFCancelamento::montar()
{
    auto *raiz = new QVBoxLayout(this);
    controles::escolhaDoModelo(this, raiz, false, rbNFe, rbNFCe);
    auto *form = new QFormLayout;
    edtPedido = controles::campoDoFormulario(this, form, "edtPedido", u"Pedido:"_s);
    EdtNumNota = controles::campoDoFormulario(this, form, "EdtNumNota", u"N. da Nota:"_s);
    edtSerie = controles::campoDoFormulario(this, form, "edtSerie", u"Série:"_s);
    EdtNumChave = controles::campoDoFormulario(this, form, "EdtNumChave", u"Id da Chave"_s);
    edtProtocolo = controles::campoDoFormulario(this, form, "edtProtocolo", u"Protocolo"_s);
    memoJustificativa = new QPlainTextEdit(this);
    memoJustificativa->setObjectName(u"memoJustificativa"_s);
    form->addRow(u"Justificativa"_s, memoJustificativa);
    lblTipoDFE = new QLabel(this);
    lblTipoDFE->setObjectName(u"lblTipoDFE"_s);
    form->addRow(u"Tipo de DFE"_s, lblTipoDFE);
    raiz->addLayout(form);
    Button2 = new QPushButton(u"Solicitar Cancelamento"_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setAutoDefault(false);
    raiz->addWidget(Button2);
    auto *versao = new QFormLayout;
    ComboBox1 = controles::caixaDaVersao(this, versao, u"Versão Layout:"_s, m_contexto.ConfigAtual().VERSAONFE());
    raiz->addLayout(versao);
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(u"Status do Cancelamento:"_s, this));
    lblStatus = new QLabel(u"Aguardando início"_s, this);
    lblStatus->setObjectName(u"lblStatus"_s);
    status->addWidget(lblStatus, 1);
    raiz->addLayout(status);
    // The status blinks so the clerk sees the screen is waiting.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { lblStatus->setVisible(!lblStatus->isVisible()); });
    Timer1->start();

    connect(memoJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        // Keeps the text in capitals. setPlainText moves the cursor to the start and fires
        // textChanged again, so the old position is put back, and the second pass ends at the
        // comparison, where nothing differs. Typing b after A gives "Ab" with the cursor at 2,
        // then "AB" with it at 2 again.
        const QString t = memoJustificativa->toPlainText();
        if (t != t.toUpper()) {
            QTextCursor c = memoJustificativa->textCursor();
            const int pos = c.position();
            memoJustificativa->setPlainText(t.toUpper());
            c.setPosition(qMin(pos, int(t.size())));
            memoJustificativa->setTextCursor(c);
        }
    });
    connect(edtPedido, &QLineEdit::editingFinished, this, [this] { BuscarPorPedido(); });
    // The number box starts no search of its own, because a number is looked up together with its
    // series, the box filled next.
    connect(edtSerie, &QLineEdit::editingFinished, this, [this] { BuscarPorNumero(); });
    connect(EdtNumChave, &QLineEdit::editingFinished, this, [this] { BuscarPorChave(); });
    for (QRadioButton *r : {rbNFe, rbNFCe})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!EdtNumNota->text().trimmed().isEmpty())
                BuscarPorNumero();
        });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::TeclasDaTela::de(this).enterAvanca({rbNFCe, rbNFe, edtPedido, EdtNumNota, edtSerie, EdtNumChave, edtProtocolo});
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
}

void TFCancelamento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    controles::mostrarVersao(ComboBox1, m_contexto.ConfigAtual().VERSAONFE());
    edtProtocolo->clear();
    rbNFCe->setFocus();
}

void TFCancelamento::closeEvent(QCloseEvent *event)
{
    // A screen freed mid-exchange would never write what the authority
    // registered: the window stays until the answer is in.
    if (m_ocupado) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TFCancelamento::eventFilter(QObject *watched, QEvent *event)
{
    // Returning to the order box drops the hold that BuscarPorPedido put on the other searches, so
    // the clerk can then look up another note by number or key.
    if (event->type() == QEvent::FocusIn && watched == edtPedido)
        m_achadaPeloPedido = false;
    return QWidget::eventFilter(watched, event);
}

// Resets the note in memory only; the boxes keep their text, which lets BuscarPorChave go on with
// a key that the database does not hold. The blank note still carries the logged company and the
// model of the radio buttons, 55 unless rbNFCe is checked.
void TFCancelamento::limparDadosDaNota()
{
    m_nota = NotaParaCancelar{};
    m_nota.cdemp = m_contexto.EmpresaAtual().CDEMP();
    m_nota.modelo = rbNFCe->isChecked() ? u"65"_s : u"55"_s;
}

void TFCancelamento::definirModeloPelaChave(const QString &chave)
{
    // The access key opens with state (2 digits), year and month (4) and the issuer's tax number
    // (14), so the model sits at offset 20. With fewer than 22 characters those two digits are not
    // complete, and the radio button decides.
    m_nota.modelo = chave.size() < 22 ? (rbNFCe->isChecked() ? u"65"_s : u"55"_s) : chave.mid(20, 2);
    lblTipoDFE->setText(tipoDoModelo(m_nota.modelo));
}

// Copies a found note to memory and to the boxes. setText does not emit editingFinished, so
// filling the series and the key here starts no further search.
void TFCancelamento::mostrar(const NotaParaCancelar &n)
{
    m_nota = n;
    EdtNumNota->setText(n.numnf);
    edtSerie->setText(n.serie);
    EdtNumChave->setText(n.chave);
    edtProtocolo->setText(n.protocolo);
    lblTipoDFE->setText(tipoDoModelo(n.chave.mid(20, 2)));
}

void TFCancelamento::BuscarPorPedido()
{
    const QString pedido = edtPedido->text().trimmed();
    if (pedido.isEmpty())
        return;
    try {
        // A text that is no order number finds no note (read as 0 it would
        // load any note issued without an order); thousands marks go first.
        bool numero = false;
        // For example "1.234" is read as 1234 and searched, while "12a" or "0" gives an empty list
        // without a query.
        const int nrven = vx::TiraPontos(pedido).toInt(&numero);
        const QList<NotaParaCancelar> notas =
            numero && nrven > 0 ? NotasDoPedido(m_contexto.DM().Conexao(), nrven) : QList<NotaParaCancelar>{};
        if (notas.isEmpty()) {
            limparDadosDaNota();
            EdtNumChave->setFocus();
            return;
        }
        // From here on, leaving the series or the key box returns at once instead of searching
        // again and replacing this note.
        m_achadaPeloPedido = true;
        mostrar(notas.last());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TFCancelamento::BuscarPorNumero()
{
    if (m_achadaPeloPedido)
        return;
    // The old key goes first, so a search that finds nothing, or fails, cannot leave the previous
    // note's key in the box for Button2Click to send.
    EdtNumChave->clear();
    mostrarStatus(u"Aguardando início"_s);
    try {
        const QList<NotaParaCancelar> notas =
            NotasPeloNumero(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(),
                            vx::TiraPontos(EdtNumNota->text().trimmed()).toInt(), edtSerie->text(), rbNFe->isChecked() ? u"55"_s : u"65"_s);
        if (notas.isEmpty()) {
            limparDadosDaNota();
            EdtNumChave->setFocus();
            return;
        }
        mostrar(notas.last());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TFCancelamento::BuscarPorChave()
{
    if (m_achadaPeloPedido)
        return;
    const QString chave = vx::TextFold::digitsOnly(EdtNumChave->text());
    // The box gets the bare digits, so a key pasted with spaces or dots can pass the length test
    // below.
    EdtNumChave->setText(chave);
    if (chave.isEmpty())
        return;
    if (chave.size() != 44) {
        MensagemOK(u"Favor informar uma chave de acesso válida com 44 dígitos."_s);
        EdtNumChave->setFocus();
        return;
    }
    try {
        if (const auto n = NotaPelaChave(m_contexto.DM().Conexao(), chave)) {
            mostrar(*n);
            edtPedido->setText(n->nrven > 0 ? QString::number(n->nrven) : QString());
        } else {
            // A note the database does not hold may still be cancelled at the authority.
            limparDadosDaNota();
            // The key is set after limparDadosDaNota, which replaces the whole note and would
            // erase it.
            m_nota.chave = chave;
            definirModeloPelaChave(chave);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (edtProtocolo->text().trimmed().isEmpty())
        edtProtocolo->setFocus();
    else
        memoJustificativa->setFocus();
}

void TFCancelamento::Button2Click()
{
    if (m_ocupado)
        return;
    const QString chave = vx::TextFold::digitsOnly(EdtNumChave->text());
    const QString protocolo = edtProtocolo->text().trimmed();
    const QString justificativa = memoJustificativa->toPlainText().trimmed();
    if (const auto falha = VerificarCancelamento(chave, protocolo, justificativa)) {
        MensagemOK(falha->mensagem);
        if (falha->campo == u"chave")
            EdtNumChave->setFocus();
        else if (falha->campo == u"protocolo")
            edtProtocolo->setFocus();
        else
            memoJustificativa->setFocus();
        return;
    }
    NotaParaCancelar nota;
    bool gravar = false;
    try {
        // The row is updated only when it is the note of the key sent.
        if (const auto n = NotaPelaChave(m_contexto.DM().Conexao(), chave)) {
            nota = *n;
            gravar = true;
        } else {
            // Without a row the logged company makes the request, and gravar stays false so that
            // concluir skips the database.
            nota.cdemp = m_contexto.EmpresaAtual().CDEMP();
            nota.numnf = EdtNumNota->text().trimmed();
            nota.serie = edtSerie->text().trimmed();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The protocol in the box replaces the row's, and the model is taken from the key rather than
    // from the radio buttons, which may show another one.
    nota.chave = chave;
    nota.protocolo = protocolo;
    nota.modelo = nota.ModeloDaChave();
    const EmpresaDaNota empresa = empresaDaNota(m_contexto, nota.cdemp);
    const bool nfce = nota.modelo != u"55";
    std::shared_ptr<TVIVoNFe> comp;
    try {
        // A failing factory returns before m_ocupado is set, so the screen stays usable.
        comp = m_fabrica(empresa.empresa, nfce ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    } catch (const Error &e) {
        MensagemOK(u"Erro: "_s + e.message());
        return;
    }
    const QString pasta = nfce ? empresa.pastaNFCe : empresa.pastaNFe;
    // Set before the task starts and cleared in its finishing callback; in between Button2Click
    // returns at once and closeEvent keeps the window open.
    m_ocupado = true;
    Button2->setEnabled(false);
    mostrarStatus(u"Cancelamento iniciado. Aguarde..."_s);
    const Clock *relogio = &m_contexto.Relogio();
    // The job and the finishing callback share these two objects: the job fills them and the
    // callback reads them once the job has ended. The job captures values, shared pointers and the
    // clock's address, not the screen, so its code touches no widget off the UI thread.
    auto resposta = std::make_shared<RespostaDoCancelamento>();
    auto impresso = std::make_shared<EventoImpresso>();
    // The printed event carries the DANFE logo of the fiscal settings.
    const QString logo = shell::ConfiguracaoFiscal::Ler(u"KorvisnfC"_s, u"DanfeLogo"_s).trimmed();
    dfe::TTarefaDFe::Iniciar(
        this, *comp,
        [comp, nota, justificativa, pasta, relogio, resposta, impresso, logo] {
            *resposta = EnviarCancelamento(*comp, nota, justificativa, pasta, *relogio);
            // The printout beside the answer; its failure must not hide
            // that the authority registered the cancellation.
            try {
                impresso->arquivo =
                    GravarEventoEmPdf(*comp, QFileInfo(resposta->arquivoResposta).absolutePath(), *relogio, logo);
            } catch (const std::exception &e) {
                // Just the text is kept: an exception leaving the job would reach the last
                // callback as falha, and concluir would then not write the registered cancellation
                // to the database.
                impresso->falha = dfe::MensagemDaExcecao(e);
            }
        },
        [this](const QString &texto) { mostrarStatus(texto); },
        [this, comp, nota, gravar, justificativa, resposta, impresso](std::exception_ptr falha) {
            m_ocupado = false;
            Button2->setEnabled(true);
            if (falha) {
                mostrarStatus(u"Aguardando início"_s);
                MensagemOK(u"Erro: "_s + dfe::TTarefaDFe::Mensagem(falha));
            } else {
                concluir(nota, gravar, justificativa, *resposta, *impresso);
            }
            // Emitted after success and failure alike, so it tells that the exchange ended, not
            // that the note was cancelled.
            Q_EMIT cancelamentoConcluido();
        });
}

void TFCancelamento::mostrarStatus(const QString &texto)
{
    // A new text is shown at once, whatever phase of the blink it meets.
    lblStatus->setText(texto);
    lblStatus->setVisible(true);
}

void TFCancelamento::concluir(const NotaParaCancelar &nota, bool gravar, const QString &justificativa,
                              const RespostaDoCancelamento &resposta, const EventoImpresso &impresso)
{
    // Stored before the database step, so the path of the printout is known even when that step
    // fails. It is empty when printing failed.
    ArquivoPdf = impresso.arquivo;
    if (gravar) {
        try {
            // The flag for the titles is true when CANCELARNF is S or the user is an
            // administrator; an administrator gets true even with another setting.
            const bool titulos = m_contexto.ConfigAtual().CANCELARNF().trimmed() == u"S" ||
                                 m_contexto.Direitos().administrador();
            GravarCancelamento(m_contexto.DM().Conexao(), nota, justificativa, m_contexto.UsuarioAtual().CDUSU(),
                               titulos, m_contexto.Relogio().now().date());
        } catch (const Error &e) {
            // The authority's registration stands, so this is not reported as a failed
            // cancellation. The early return keeps the boxes filled, with the key and the protocol
            // still in view.
            mostrarStatus(u"Cancelamento registrado na SEFAZ; banco de dados não atualizado."_s);
            MensagemOK(u"Erro: a SEFAZ registrou o cancelamento (protocolo %1), mas o banco de dados não foi "
                       "atualizado: %2"_s.arg(resposta.nProt, e.message()));
            return;
        }
    }
    mostrarStatus(u"Cancelamento realizado com sucesso!"_s);
    // Clearing from code emits no editingFinished, so no search runs; the note in memory is then
    // reset to match the empty boxes.
    for (QLineEdit *e : {EdtNumNota, EdtNumChave, edtSerie, edtPedido, edtProtocolo})
        e->clear();
    memoJustificativa->clear();
    limparDadosDaNota();
    // An empty path means that the printout failed, with the cause in falha; the message gives the
    // protocol so that the registration is not in doubt.
    if (!impresso.arquivo.isEmpty()) {
        if (MensagemSimNao(u"Cancelamento realizado com sucesso! Deseja visualizar o evento do cancelamento?"_s))
            AbrirArquivoGravado(impresso.arquivo);
    } else {
        MensagemOK(u"O cancelamento foi registrado (protocolo %1), mas o evento não foi impresso: %2"_s.arg(
            resposta.nProt, impresso.falha));
    }
}

} // namespace vx::nfe
