/*
 * Sends a correction letter for an issued note. BuscarNota turns number, series and model into the
 * access key of the logged company's note; BitBtn1Click gathers key, text and sequence into a
 * CartaDeCorrecao, has VerificarCarta judge it and starts the exchange as a task. The finishing
 * callback restores the component's layout, reports the protocol and shows the registered letter.
 * m_ocupado holds from the start of the exchange to that callback and blocks a second send and the
 * closing of the window, while m_notaBuscada remembers the last note looked up so that losing
 * focus does not repeat the query.
 */
#include "fiscal/nfe/forms/TFCartaCorrecao.h"

#include "core/db/Session.h"
#include "core/db/SqlUtil.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/envio/ReimpressaoDoDanfe.h"
#include "fiscal/nfe/forms/EventoImpresso.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"

#include "fiscal/nfe/forms/ControlesDaNFe.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

TFCartaCorrecao::TFCartaCorrecao(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_fabrica(FabricaPadrao(contexto))
{
    setObjectName(u"TFCartaCorrecao"_s);
    setWindowTitle(u"NF-e - Carta de Correção"_s);
    auto *raiz = new QVBoxLayout(this);
    controles::escolhaDoModelo(this, raiz, true, rbNFe, rbNFCe);
    auto *form = new QFormLayout;
    EdtNumNota = controles::campoDoFormulario(this, form, "EdtNumNota", u"N. da Nota"_s);
    edtSerie = controles::campoDoFormulario(this, form, "edtSerie", u"Série"_s, u"1"_s);
    EdtNumChave = controles::campoDoFormulario(this, form, "EdtNumChave", u"Id da Chave"_s);
    EdtSequencial = controles::campoDoFormulario(this, form, "EdtSequencial", u"N. Sequencial"_s, u"1"_s);
    memoJustificativa = new QPlainTextEdit(this);
    memoJustificativa->setObjectName(u"memoJustificativa"_s);
    form->addRow(u"Correção"_s, memoJustificativa);
    ComboBox1 = controles::caixaDaVersao(this, form, u"Layout:"_s, m_contexto.ConfigAtual().VERSAONFE());
    lblTipoDFE = new QLabel(u"NF-e"_s, this);
    lblTipoDFE->setObjectName(u"lblTipoDFE"_s);
    form->addRow(u"Tipo de DFE"_s, lblTipoDFE);
    raiz->addLayout(form);
    painelDosBotoes = ui::controles::faixa(this, "painelDosBotoes", m_contexto.EstiloAtual().SecondaryColor);
    auto *botoes = new QHBoxLayout(painelDosBotoes);
    BitBtn1 = new QPushButton(u"Enviar Carta de Correção"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"Fechar"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addWidget(painelDosBotoes);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    raiz->addWidget(lblStatus);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // close() goes through closeEvent, so this button too is refused during an exchange.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    // Leaving the number (Tab, a click elsewhere) looks the key up as Enter
    // does; the same note is not looked up twice.
    connect(EdtNumNota, &QLineEdit::editingFinished, this, [this] {
        // After Enter, BuscarNota moves the focus to the text box, which makes this box emit
        // editingFinished; the comparison stops a second query there. Another series or model
        // changes the compared value, so leaving the number then searches again.
        if (!EdtNumNota->text().trimmed().isEmpty() && notaDigitada() != m_notaBuscada)
            BuscarNota();
    });
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
}

void TFCartaCorrecao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    controles::mostrarVersao(ComboBox1, m_contexto.ConfigAtual().VERSAONFE());
}

void TFCartaCorrecao::closeEvent(QCloseEvent *event)
{
    // A screen freed mid-exchange would never say that the authority
    // registered the letter, nor show it: the window stays until the answer
    // is in.
    if (m_ocupado) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFCartaCorrecao::restaurarVersao(TVIVoNFe &componente) const
{
    // Whatever the box said, the next exchange on this component finds
    // the configured layout.
    if (const auto v = reimpressao::VersaoDaConfiguracao(m_contexto.ConfigAtual().VERSAONFE()))
        componente.Configuracoes().Geral().VersaoDF = *v;
    // Set in any case, while VersaoDF above changes only if the configured text gives a layout.
    componente.Configuracoes().Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
}

TFCartaCorrecao::~TFCartaCorrecao()
{
    // Closing the window moves the focus out of the number, whose exit
    // handler (the lookup) must not run on the members already destroyed.
    controles::desligarDosFilhos(this);
}

// Builds the value that tells one lookup from another, such as "123|1|55". The bars matter:
// without them number 12 of series 31 and number 123 of series 1 would both start with 1231, and
// the second would not be looked up.
QString TFCartaCorrecao::notaDigitada() const
{
    const QString modelo = rbNFe->isChecked() ? u"55"_s : rbNFCe->isChecked() ? u"65"_s : u"0"_s;
    return EdtNumNota->text().trimmed() + u'|' + edtSerie->text().trimmed() + u'|' + modelo;
}

bool TFCartaCorrecao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == EdtNumNota) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BuscarNota();
            // Swallows the key, so the line edit does not also process it and emit editingFinished
            // for the same Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFCartaCorrecao::BuscarNota()
{
    const QString modelo = rbNFe->isChecked() ? u"55"_s : rbNFCe->isChecked() ? u"65"_s : u"0"_s;
    // Noted before the query: if that fails, the error message can take the focus from the number
    // box, and editingFinished would otherwise run the same query again. An unchanged note is
    // therefore retried with Enter, not by leaving the box.
    m_notaBuscada = notaDigitada();
    try {
        const QVariant chave = m_contexto.DM().Conexao().scalar(
            u"SELECT IDNOTA FROM T_NFS WHERE NUMNF = ? AND SERIE = ? AND MODELO = ? AND CDEMP = ?"_s,
            // Read without its thousands marks, as the DANFE prints the number.
            {vx::TiraPontos(EdtNumNota->text().trimmed()).toInt(), edtSerie->text().trimmed(), modelo,
             m_contexto.EmpresaAtual().CDEMP()});
        // A null result reads as empty text, so a key left from an earlier note is cleared rather
        // than kept.
        EdtNumChave->setText(chave.toString().trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The label names the key's model; a key of neither (none found) leaves it.
    const QString m = EdtNumChave->text().mid(20, 2);
    if (m == u"55" || m == u"65")
        lblTipoDFE->setText(m == u"65" ? u"NFC-e"_s : u"NF-e"_s);
    memoJustificativa->setFocus();
}

void TFCartaCorrecao::BitBtn1Click()
{
    if (m_ocupado)
        return;
    if (EdtNumNota->text().trimmed().isEmpty()) {
        // One text for both models, as the office has always read it.
        MensagemOK(u"Favor informar o número da NFC-e para correção."_s);
        return;
    }
    CartaDeCorrecao carta;
    carta.chave = EdtNumChave->text().trimmed();
    carta.correcao = memoJustificativa->toPlainText();
    bool ok = false;
    // Text that is not a whole number, such as "1a", goes on as 0 for VerificarCarta to judge.
    carta.sequencia = EdtSequencial->text().trimmed().toInt(&ok);
    if (!ok)
        carta.sequencia = 0;
    if (const auto falha = VerificarCarta(carta)) {
        MensagemOK(*falha);
        return;
    }
    // Offset 20 of the access key holds the model, so the key decides here and not the radio
    // buttons. It settles the logo, the folder, the component's model and whether the layout box
    // counts.
    const bool nfce = carta.chave.mid(20, 2) == u"65";
    // An NF-e's letter prints with the logo of the fiscal settings.
    if (!nfce)
        carta.logo = shell::ConfiguracaoFiscal::Ler(u"KorvisnfC"_s, u"DanfeLogo"_s).trimmed();
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    const QString pasta = nfce ? VendrixHome::folder(empresa.CAMINHONFC(), u"NFC"_s)
                               : VendrixHome::folder(empresa.CAMINHONFE(), u"NFE"_s);
    std::shared_ptr<TVIVoNFe> comp;
    try {
        // m_ocupado is still false here, so a failing factory leaves the screen ready for another
        // try.
        comp = m_fabrica(empresa, nfce ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // An NF-e's letter goes with the layout of the box; an NFC-e's with
    // the component's.
    if (!nfce)
        comp->Configuracoes().Geral().VersaoDF = reimpressao::VersaoDaTela(ComboBox1->currentText());
    m_ocupado = true;
    BitBtn1->setEnabled(false);
    lblStatus->setText(u"Enviando a carta de correção. Aguarde..."_s);
    const Clock *relogio = &m_contexto.Relogio();
    // Shared by the job, which fills it, and the finishing callback, which reads it. The letter
    // itself is copied into the job, so edits made in the boxes during the exchange do not change
    // what is sent.
    auto resposta = std::make_shared<RespostaDaCarta>();
    dfe::TTarefaDFe::Iniciar(
        this, *comp, [comp, carta, pasta, relogio, resposta] { *resposta = EnviarCarta(*comp, carta, pasta, *relogio); },
        [this](const QString &texto) { lblStatus->setText(texto); },
        [this, comp, resposta, logo = carta.logo](std::exception_ptr falha) {
            m_ocupado = false;
            BitBtn1->setEnabled(true);
            // Runs after success and failure alike, since the layout of the box may have been put
            // on the component before sending.
            restaurarVersao(*comp);
            if (falha) {
                lblStatus->setText(u"Carta de correção não registrada."_s);
                MensagemOK(dfe::TTarefaDFe::Mensagem(falha));
            } else {
                // Changed only on success; after a failure ArquivoPdf still names the previous
                // letter's printout, if there was one.
                ArquivoPdf = resposta->arquivoPdf;
                lblStatus->setText(u"Carta de correção registrada, protocolo %1. Impressão guardada em %2"_s.arg(
                    resposta->nProt, QDir::toNativeSeparators(ArquivoPdf)));
                MensagemOK(u"Carta de Correção enviada com Sucesso!!!"_s);
                // The registered letter shown, as the clerk hands it on.
                try {
                    // The program's default output is used unless m_saida is set. A failure to
                    // show the letter is caught here and gets its own message, so the registration
                    // already reported stands.
                    MostrarEvento(*comp, m_saida ? *m_saida : TSaidaDANFe::Padrao(), m_contexto.Relogio(), logo);
                } catch (const std::exception &e) {
                    MensagemOK(u"A carta foi registrada, mas não pôde ser mostrada: "_s + dfe::MensagemDaExcecao(e));
                }
            }
            // Emitted last, after the messages, whether the letter was registered or not.
            Q_EMIT envioConcluido();
        });
}

} // namespace vx::nfe
