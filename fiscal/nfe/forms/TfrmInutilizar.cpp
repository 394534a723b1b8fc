/*
 * Asks the tax authority to disable a range of unused invoice numbers and then moves the company's
 * numbering past it. The click first reads and checks the range on the spot, then hands the
 * request to a task that reports progress and its end through callbacks. A busy flag spans the
 * time between the two: it blocks a second request, keeps the window open and tells the destructor
 * whether a cursor is still to be restored.
 */
#include "fiscal/nfe/forms/TfrmInutilizar.h"

#include "core/db/Session.h"
#include "core/db/SqlUtil.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/forms/InutilizacaoDeNumeros.h"

#include "fiscal/nfe/forms/ControlesDaNFe.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// An empty box, other text or a number beyond the range of int throws an Error with the text and
// the name of the field, which Button1Click shows. "1.234" is read as 1234.
int inteiro(const QLineEdit *e, const QString &nome)
{
    // Read as the shop types numbers: without their thousands marks.
    bool ok = false;
    const int v = TiraPontos(e->text().trimmed()).toInt(&ok);
    if (!ok)
        throw Error(u"\"%1\" não é um número válido para %2."_s.arg(e->text().trimmed(), nome));
    return v;
}

} // namespace

TfrmInutilizar::TfrmInutilizar(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_fabrica(FabricaPadrao(contexto))
{
    setObjectName(u"TfrmInutilizar"_s);
    setWindowTitle(u"Inutilização de numeração NF-e"_s);
    auto *raiz = new QVBoxLayout(this);
    controles::escolhaDoModelo(this, raiz, false, rbNFe, rbNFCe);
    auto *form = new QFormLayout;
    const auto campo = [this, form](QLineEdit *&e, const char *nome, const QString &rotulo, const QString &valor) {
        e = new QLineEdit(valor, this);
        e->setObjectName(QString::fromLatin1(nome));
        form->addRow(rotulo, e);
    };
    // Only a starting value: the year box stays editable, and Button1Click reads it back through
    // inteiro like the other numbers.
    campo(EditAno, "EditAno", u"Ano:"_s, m_contexto.Relogio().now().toString(u"yyyy"_s));
    campo(EdtSerie, "EdtSerie", u"Série:"_s, {});
    campo(EditIni, "EditIni", u"Numero Inicial:"_s, u"01"_s);
    campo(EditFim, "EditFim", u"Numero Final:"_s, u"01"_s);
    EditJustInutilizacao = new QPlainTextEdit(u"Teste Justificativa de inutilização"_s, this);
    EditJustInutilizacao->setObjectName(u"EditJustInutilizacao"_s);
    form->addRow(u"Justificativa:"_s, EditJustInutilizacao);
    raiz->addLayout(form);
    auto *botoes = new QHBoxLayout;
    Button1 = new QPushButton(u"Inutilização"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setToolTip(u"Clique para inutilizar numeração."_s);
    btn_fechar = new QPushButton(u"&Fechar"_s, this);
    btn_fechar->setObjectName(u"btn_fechar"_s);
    // "Fechar|Clique para fechar a janela": the short hint as the tip, the
    // long one for the status line.
    btn_fechar->setToolTip(u"Fechar"_s);
    btn_fechar->setStatusTip(u"Clique para fechar a janela"_s);
    // Esc presses the button and so goes through close() and closeEvent, which refuses it while a
    // request is running.
    btn_fechar->setShortcut(Qt::Key_Escape);
    for (QPushButton *b : {Button1, btn_fechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    status = new QLabel(u"Inutilização NF-e 3.1"_s, this);
    status->setObjectName(u"status"_s);
    status->setWordWrap(true);
    raiz->addWidget(status);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    ui::controles::pintarFundo(status, m_contexto.EstiloAtual().SecondaryColor);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btn_fechar, &QPushButton::clicked, this, [this] { close(); });
}

TfrmInutilizar::~TfrmInutilizar()
{
    // Override cursors form a stack for the whole application. Deleting the window directly does
    // not pass through closeEvent, and without this the busy cursor would stay on after it.
    if (m_ocupado)
        QGuiApplication::restoreOverrideCursor();
}

void TfrmInutilizar::closeEvent(QCloseEvent *event)
{
    // A screen freed mid-request would never move the numbering past a
    // range the authority disabled: the window stays until the answer is in.
    if (m_ocupado) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmInutilizar::Button1Click()
{
    if (m_ocupado)
        return;
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    FaixaParaInutilizar f;
    std::shared_ptr<TVIVoNFe> comp;
    // Everything in this block happens before the busy state is set, so an error only needs its
    // message and the user can correct the fields and click again.
    try {
        f.cdemp = empresa.CDEMP();
        f.cnpj = empresa.CNPJEMP();
        f.modelo = rbNFe->isChecked() ? 55 : 65;
        // A blank series falls back to the company's own for the chosen model: SERIENFC for 65, or
        // SERIENFE, which is held as text, for 55.
        f.serie = EdtSerie->text().trimmed().isEmpty()
                      ? (f.modelo == 65 ? empresa.SERIENFC() : empresa.SERIENFE().trimmed().toInt())
                      : inteiro(EdtSerie, u"a série"_s);
        f.ano = inteiro(EditAno, u"o ano"_s);
        f.inicial = inteiro(EditIni, u"o número inicial"_s);
        f.final = inteiro(EditFim, u"o número final"_s);
        f.justificativa = EditJustInutilizacao->toPlainText();
        VerificarInutilizacao(m_contexto.DM().Conexao(), f);
        comp = m_fabrica(empresa, f.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    } catch (const Error &e) {
        MensagemOK(u"Erro: "_s + e.message());
        status->setText(u"Concluído."_s);
        return;
    }
    // Set before the task starts and undone in its final callback, whether the request succeeded
    // or failed. An early return added between the two would leave the window impossible to close.
    m_ocupado = true;
    Button1->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    status->setText(u"Processando. Aguarde..."_s);
    // Shared between the callbacks: the job writes the protocol into it and the final one reads
    // it. The component is held in the same way, so it lives as long as the task keeps its
    // callbacks, while the range is copied and later edits to the boxes do not affect it.
    auto protocolo = std::make_shared<QString>();
    dfe::TTarefaDFe::Iniciar(
        this, *comp, [comp, f, protocolo] { *protocolo = EnviarInutilizacao(*comp, f); },
        [this](const QString &texto) { status->setText(texto); },
        [this, comp, f, protocolo](std::exception_ptr falha) {
            // The busy state is lifted before any message box opens, so the normal cursor is back
            // while the user reads it.
            m_ocupado = false;
            Button1->setEnabled(true);
            QGuiApplication::restoreOverrideCursor();
            if (falha) {
                // The request has ended; the error box says why nothing was disabled.
                MensagemOK(u"Erro: "_s + dfe::TTarefaDFe::Mensagem(falha));
                status->setText(u"Concluído."_s);
            } else {
                QString texto = u"Concluído. Faixa %1 a %2 inutilizada, protocolo %3."_s.arg(f.inicial).arg(f.final).arg(*protocolo);
                // By now the range is already disabled, so a failure to move the local numbering
                // must not look like a failed request. Its message is added below the success
                // text, which keeps the protocol visible.
                try {
                    AvancarNumeracaoAposInutilizar(m_contexto.DM().Conexao(), f);
                } catch (const Error &e) {
                    texto += u"\nA numeração da empresa não foi atualizada: "_s + e.message();
                }
                status->setText(texto);
            }
            // Emitted after success and failure alike, once the status text is final; a listener
            // cannot take it as proof that the range was disabled.
            Q_EMIT inutilizacaoConcluida();
        });
}

} // namespace vx::nfe
