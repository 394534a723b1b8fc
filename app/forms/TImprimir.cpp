/*
 * Lets the user pick a text printer and sends it the given lines, or shows them as a page preview
 * instead. execute fills the list, runs the dialog modally and returns what the button handlers
 * left in retorno; a preview opens after the dialog has closed. The same window doubles as the
 * database server chooser, and its title alone decides which of the two it is. List rows are
 * matched by position to portas in one mode and to m_servidores in the other, so lb and the
 * matching list have to be filled together.
 */
#include "app/forms/TImprimir.h"

#include "app/forms/Aparencia.h"

#include "core/shell/forms/LogoDaTela.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeImpressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/report/TextoEmPaginas.h"
#include "devices/escpos/TImpressaoDoDM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

TImprimir::TImprimir(shell::IContextoDoMenu &contexto, shell::IPortaDeImpressao &porta, shell::IImpressoraDeCupom *cupom,
                     QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_porta(porta), m_cupom(cupom)
{
    setObjectName(u"Imprimir"_s);
    setWindowTitle(u"Impressão Matricial"_s);
    resize(338, 186);
    const TStyles &tema = contexto.EstiloAtual();
    PintarFundo(this, tema.BackgroundColor);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setScaledContents(true);
    Image1->setFixedSize(96, 96);
    shell::carregaicone(Image1, contexto);
    Label1 = new QLabel(u"Impressoras Matriciais"_s, this);
    Label1->setObjectName(u"Label1"_s);
    lb = new QListWidget(this);
    lb->setObjectName(u"lb"_s);

    auto *Panel1 = NovoPainel(this, u"Panel1"_s, tema.SecondaryColor);
    BitBtn1 = NovoBotao(Panel1, u"BitBtn1"_s, u"OK"_s, Enter::Padrao);
    BitBtn2 = NovoBotao(Panel1, u"BitBtn2"_s, u"Cancelar"_s, Enter::Nunca);
    btVisualizar = NovoBotao(Panel1, u"btVisualizar"_s, u"Visualizar"_s, Enter::Nunca);
    auto *lp = new QHBoxLayout(Panel1);
    lp->addWidget(btVisualizar);
    lp->addStretch(1);
    lp->addWidget(BitBtn1);
    lp->addWidget(BitBtn2);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(Image1);
    esquerda->addWidget(Label1);
    esquerda->addStretch(1);
    auto *meio = new QHBoxLayout;
    meio->addLayout(esquerda);
    meio->addWidget(lb, 1);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(meio, 1);
    l->addWidget(Panel1);

    connect(BitBtn1, &QPushButton::clicked, this, &TImprimir::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        retorno = false;
        reject();
    });
    // The preview closes the dialog as accepted but leaves retorno false; m_visualizar is what
    // tells execute to open the pages once exec has returned.
    connect(btVisualizar, &QPushButton::clicked, this, [this] {
        retorno = false;
        m_visualizar = true;
        accept();
    });
    // In the chooser a click on a server applies it at once.
    connect(lb, &QListWidget::itemClicked, this, [this] {
        if (EscolhaDeServidor())
            AplicarServidorEscolhido();
    });
}

// The title is the mode switch. The constructor sets the printing title, so a chooser needs
// CaptionDoEscolhedor set before it is shown; otherwise showEvent keeps the printer label and OK
// looks for a printer.
bool TImprimir::EscolhaDeServidor() const
{
    return windowTitle() == QLatin1String(CaptionDoEscolhedor);
}

void TImprimir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (EscolhaDeServidor())
        Label1->setText(u"Servidores"_s);
    btVisualizar->setVisible(!EscolhaDeServidor());
}

bool TImprimir::execute(const QStringList &Conteudo)
{
    const QString padrao = shell::ImpressaoMatricial::ImpressoraPadrao();
    texto = shell::ImpressaoMatricial::TextoDoConteudo(Conteudo);
    lb->clear();
    portas.clear();
    const QList<shell::ImpressoraCadastrada> lista =
        shell::RegistroDeImpressoras(m_contexto.DM().Conexao()).DaEmpresa(m_contexto.EmpresaAtual().CDEMP());
    int escolhida = -1;
    for (const shell::ImpressoraCadastrada &i : lista) {
        // portas grows in step with lb, so row k of the list prints to portas[k]. If the third
        // printer is the saved one, portas holds 3 entries at that point and escolhida becomes 2.
        // An empty saved name selects nothing.
        portas << i.local;
        lb->addItem(i.descricao.toUpper());
        if (!padrao.isEmpty() && i.local == padrao)
            escolhida = int(portas.size()) - 1;
    }
    // Through the view, so that the list taking the keyboard does not make
    // its first printer the choice when none was made.
    lb->setCurrentIndex(escolhida >= 0 ? lb->model()->index(escolhida, 0) : QModelIndex());
    // Closing the window by its frame runs none of the button handlers, so both flags are reset
    // here; otherwise a second run could return the result of the first.
    retorno = false;
    m_visualizar = false;
    exec();
    if (m_visualizar) {
        // Once this dialog is gone, so the preview stacks on the screen
        // that asked for the print rather than on a closed dialog.
        const QString titulo = windowTitle();
        // The two-character line end is tried first, so "a\r\nb\nc" gives a, b and c with no
        // carriage return left on the first line.
        const QStringList linhas =
            devices::TImpressaoDoDM::NormalizePrinterPreviewText(texto).split(QRegularExpression(u"\r\n|\n"_s));
        m_contexto.Dialogos().Visualizar(report::DocumentoDoTexto(linhas, titulo), titulo);
    }
    texto.clear();
    return retorno;
}

void TImprimir::DefinirServidores(const QList<LinhaDeServidor> &servidores)
{
    m_servidores = servidores;
    lb->clear();
    // The name is cut to 30 characters for display only; row i still finds the full entry at
    // m_servidores[i].
    for (const LinhaDeServidor &s : servidores)
        lb->addItem(s.nome.left(30));
    // No server is the choice until one is picked, also once the list has
    // the keyboard.
    lb->setCurrentIndex(QModelIndex());
}

void TImprimir::AplicarServidorEscolhido()
{
    const int i = lb->currentRow();
    if (i < 0 || i >= m_servidores.size()) {
        MensagemOK(QString::fromLatin1(CaptionDoEscolhedor));
        return;
    }
    // A failed write is reported here and goes no further, so BitBtn1Click still closes the
    // chooser after it.
    try {
        ServidorDeBanco::GravarConfiguracoes(m_servidores[i].endereco, m_servidores[i].banco, u"PostgreSQL"_s);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TImprimir::BitBtn1Click()
{
    if (EscolhaDeServidor()) {
        AplicarServidorEscolhido();
        retorno = false;
        accept();
        return;
    }
    const int i = lb->currentRow();
    if (i < 0 || i >= portas.size()) {
        MensagemOK(u"Informar a Impressora!"_s);
        retorno = false;
        accept();
        return;
    }
    imprimir(portas[i]);
    accept();
}

void TImprimir::imprimir(const QString &local)
{
    TDM &dm = m_contexto.DM();
    dm.ExibirStatusProcessamento(u"Impressão"_s, u"Imprimindo em "_s + local + u"..."_s);
    QString falha;
    {
        // The guard hides the status at the end of this inner block, after success or failure. The
        // error text is kept in falha so that its message box opens only when the status is gone.
        const auto ocultar = qScopeGuard([&dm] { dm.OcultarStatusProcessamento(); });
        try {
            shell::ImpressaoMatricial(m_porta, m_cupom).Imprimir(local, texto, shell::ImpressaoMatricial::ModoDeImpressao());
            retorno = true;
        } catch (const Error &e) {
            retorno = false;
            falha = e.message();
        }
    }
    if (!falha.isEmpty())
        MensagemOK(falha);
}

} // namespace vx::app::forms
