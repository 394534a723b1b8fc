/*
 * Takes lines of the output invoices book typed one after another and writes each to the database
 * when it is saved. The widgets are built once; the same blank-line routine then serves both the
 * start and each successful save. Leaving the CFOP box, or choosing a code in its lookup, fills in
 * the description and the rate. A save gathers the boxes into one record inside a single try
 * block, so a value that cannot be read ends in a message before anything is written. The key of
 * the last line written is kept so that this line can be deleted again.
 */
#include "fiscal/nfe/forms/Tf_livroSaida.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"
#include "fiscal/nfe/posemissao/LivroDeSaida.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// An empty or blank box gives a default Currency, so optional values can be left out. Text that
// Currency::parse refuses throws an Error naming the text and the box, which BitBtn1Click catches:
// "abc" in the rate box gives "'abc' não é um valor válido para Alíquota."
Currency valorDa(const QLineEdit *e, const QString &nome)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    const auto v = Currency::parse(t);
    if (!v)
        throw Error(u"'%1' não é um valor válido para %2."_s.arg(t, nome));
    return *v;
}

} // namespace

// montar must come before novaLinha, which uses the widgets created there.
Tf_livroSaida::Tf_livroSaida(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_livroSaida"_s);
    setWindowTitle(u"Notas Fiscais de Saída"_s);
    montar();
    novaLinha();
}

Tf_livroSaida::~Tf_livroSaida()
{
    // This has to run here, while the object is still a whole Tf_livroSaida. The child widgets are
    // deleted later, by the QWidget destructor, when this class's members and its eventFilter
    // override are already gone.
    controles::desligarDosFilhos(this);
}

void Tf_livroSaida::montar()
{
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    auto *competencia = new QGroupBox(u"Competência"_s, this);
    auto *lc = new QHBoxLayout(competencia);
    lc->addWidget(new QLabel(u"Mês"_s, competencia));
    mes = new QComboBox(competencia);
    mes->setObjectName(u"mes"_s);
    mes->addItems(MesesDaCompetencia());
    lc->addWidget(mes);
    lc->addWidget(new QLabel(u"Ano"_s, competencia));
    ano = new QSpinBox(competencia);
    ano->setObjectName(u"ano"_s);
    // QSpinBox clamps to this range: a year of 2051 passed to setValue would show as 2050.
    ano->setRange(2000, 2050);
    lc->addWidget(ano);
    lc->addWidget(new QLabel(u"Informe a competência e o ano de referência fiscal ..."_s, competencia), 1);
    raiz->addWidget(competencia);

    auto *dados = new QGroupBox(u"Dados Cadastrais"_s, this);
    auto *form = new QFormLayout(dados);
    // The box pointer is taken by reference, so each call fills the member itself. Rows are
    // appended in the order of the calls, which therefore sets the order on the screen.
    const auto campo = [this, dados, form](QLineEdit *&e, const char *nome, const QString &rotulo) {
        e = new QLineEdit(dados);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        form->addRow(rotulo, e);
    };
    campo(DBEdit1, "DBEdit1", u"Nota inicial"_s);
    campo(DBEdit2, "DBEdit2", u"Nota final"_s);
    campo(DBEdit3, "DBEdit3", u"Série"_s);
    campo(DBEdit4, "DBEdit4", u"Tipo Doc."_s);
    // Built by hand instead of through campo because its row also holds the F2 button and the
    // description label. It still needs the event filter, which handles both F2 and leaving the
    // box.
    DBEdit5 = new QLineEdit(dados);
    DBEdit5->setObjectName(u"DBEdit5"_s);
    DBEdit5->installEventFilter(this);
    SpeedButton1 = new QPushButton(u"F2"_s, dados);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setAutoDefault(false);
    lblCfop = new QLabel(dados);
    lblCfop->setObjectName(u"lblCfop"_s);
    auto *linhaCfop = new QHBoxLayout;
    linhaCfop->addWidget(DBEdit5);
    linhaCfop->addWidget(SpeedButton1);
    linhaCfop->addWidget(lblCfop, 1);
    form->addRow(u"CFOP"_s, linhaCfop);
    campo(edtEmissao, "edtEmissao", u"Emissão"_s);
    campo(edtSaida, "edtSaida", u"Dt Saída"_s);
    // With an input mask the separators stay in the text: a date box with nothing typed returns
    // "//" from text(), so isEmpty() does not tell that it is blank.
    for (QLineEdit *e : {edtEmissao, edtSaida})
        e->setInputMask(u"99/99/9999;_"_s);
    campo(edtVcont, "edtVcont", u"Vlr Contábil"_s);
    campo(edtBcalc, "edtBcalc", u"Base Cálc"_s);
    campo(edtAliq, "edtAliq", u"Alíquota"_s);
    campo(edtIcms, "edtIcms", u"Valor ICMS"_s);
    campo(edtBcsubs, "edtBcsubs", u"BC Substituição"_s);
    campo(edtIcmsubs, "edtIcmsubs", u"ICMS Substituição"_s);
    campo(edtIsentas, "edtIsentas", u"Isentas"_s);
    campo(edtOutros, "edtOutros", u"Outros"_s);
    campo(edtUF, "edtUF", u"UF"_s);
    edtUF->setMaxLength(2);
    controles::emMaiusculas(edtUF);
    raiz->addWidget(dados);

    auto *botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"Salvar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn3 = new QPushButton(u"Excluir"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    // Only the line saved last can be taken back here.
    BitBtn3->setEnabled(false);
    BitBtn2 = new QPushButton(u"Fechar"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn2}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // Enter moves to the next box, past the CFOP's F2 button.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, edtEmissao, edtSaida, edtVcont, edtBcalc, edtAliq,
                      edtIcms, edtBcsubs, edtIcmsubs, edtIsentas, edtOutros, edtUF})
        .enterPassa({SpeedButton1});
    // A "." typed in a value is its decimal comma: 2.5 is two and a half.
    for (QLineEdit *e : {edtVcont, edtBcalc, edtAliq, edtIcms, edtBcsubs, edtIcmsubs, edtIsentas, edtOutros})
        ui::TeclasDaTela::de(this).decimal(e);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

bool Tf_livroSaida::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the CFOP reads its rate again every time, over one typed since,
    // even when the code was not changed; a dialog of its own over the screen
    // is no leaving.
    if (watched == DBEdit5 && event->type() == QEvent::FocusOut) {
        // Only these two reasons are skipped; a move by Tab, by mouse or by setFocus counts as
        // leaving. The event is not consumed, so the box still handles its own loss of focus.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            DBEdit5Exit();
    }
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (watched == DBEdit5 && tecla == Qt::Key_F2) {
            SpeedButton1Click();
            // Consumed, so F2 does not travel on to the box or its parents after the lookup has
            // closed.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tf_livroSaida::novaLinha()
{
    // The competence is worked out again from today's date for each new line, so a month picked by
    // hand lasts for one save only.
    const QDate competencia = CompetenciaPadrao(m_contexto.Relogio().now().date());
    ano->setValue(competencia.year());
    // QDate counts months from 1 and the combo box from 0: March, month 3, is index 2.
    // BitBtn1Click adds the 1 back when it fills the record.
    mes->setCurrentIndex(competencia.month() - 1);
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    lblCfop->clear();
    DBEdit1->setFocus();
}

void Tf_livroSaida::DBEdit5Exit()
{
    try {
        // The read comes before both assignments, so when it throws, the description and the rate
        // stay as they were. The Error ends here in a message and does not reach eventFilter or
        // the lookup.
        const CfopDoLivro c = LerCfopDoLivro(m_contexto.DM().ConexaoDeConsulta(), DBEdit5->text());
        lblCfop->setText(c.descricao);
        edtAliq->setText(c.aliquota.toString(2, false));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_livroSaida::SpeedButton1Click()
{
    shell::PedidoDeConsulta pedido;
    pedido.tabela = u"t_cfop"_s;
    pedido.campos = {u"decfop"_s, u"cdcfop"_s};
    // Titles go with the fields by position: the first heading belongs to decfop, the second to
    // cdcfop.
    pedido.titulos = {u"Descrição"_s, u"Código"_s};
    pedido.campoRetorno = u"cdcfop"_s;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(pedido);
        if (!r.escolhido())
            return;
        DBEdit5->setText(r.valor.trimmed());
        // Setting the text causes no focus change, so the description and the rate must be read
        // explicitly. The focus then returns to the code, and leaving it reads them once more.
        DBEdit5Exit();
        DBEdit5->setFocus();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_livroSaida::BitBtn3Click()
{
    // Zero means that there is no line to take back, either because none was saved yet or because
    // the last one was already deleted.
    if (m_ultima <= 0)
        return;
    if (MensagemSimNao(u"Deseja excluir a linha gravada das notas %1?"_s.arg(m_notasDaUltima)) != 1)
        return;
    try {
        ExcluirLinhaDoLivroDeSaida(m_contexto.DM().Conexao(), m_ultima, m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The key is kept after a failure, so the same line can be tried again. Only a successful
        // delete resets it and disables the button.
        return;
    }
    m_ultima = 0;
    BitBtn3->setEnabled(false);
}

bool Tf_livroSaida::BitBtn1Click()
{
    // The whole record is read before the write, and the first box that cannot be read ends the
    // attempt, so one error is reported at a time.
    LinhaDoLivroDeSaida l;
    try {
        l.cdemp = m_contexto.EmpresaAtual().CDEMP();
        l.nfini = DBEdit1->text();
        l.nffin = DBEdit2->text();
        l.serie = DBEdit3->text();
        l.tpdoc = DBEdit4->text();
        l.cfop = DBEdit5->text();
        l.estnf = edtUF->text();
        l.dtemi = DataDaCaixa(edtEmissao, u"Emissão"_s);
        l.dtsai = DataDaCaixa(edtSaida, u"Dt Saída"_s);
        l.vcont = valorDa(edtVcont, u"Vlr Contábil"_s);
        l.bcalc = valorDa(edtBcalc, u"Base Cálc"_s);
        l.aliq = valorDa(edtAliq, u"Alíquota"_s);
        l.icms = valorDa(edtIcms, u"Valor ICMS"_s);
        l.bcsubs = valorDa(edtBcsubs, u"BC Substituição"_s);
        l.icmsubs = valorDa(edtIcmsubs, u"ICMS Substituição"_s);
        l.isentas = valorDa(edtIsentas, u"Isentas"_s);
        l.outros = valorDa(edtOutros, u"Outros"_s);
        l.mes = mes->currentIndex() + 1;
        l.ano = ano->value();
        // Assigned only once the write has returned. If it throws, the key and the text of the
        // line saved before stay in place, and "Excluir" still refers to that line.
        m_ultima = GravarLinhaDoLivroDeSaida(m_contexto.DM().Conexao(), l);
        // Kept for the delete question, since novaLinha empties the boxes: 100 and 120 become "100
        // a 120".
        m_notasDaUltima = l.nfini.trimmed() + u" a "_s + l.nffin.trimmed();
        BitBtn3->setEnabled(true);
    } catch (const Error &e) {
        // The line stays as typed.
        MensagemDoErro(e);
        return false;
    }
    novaLinha();
    return true;
}

} // namespace vx::nfe
