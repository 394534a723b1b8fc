#include "finance/forms/TF_CadCondPgto.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/forms/LogoDaTela.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/CadastroDePagamentos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {
// Where a row of the plan keeps the surcharge of its stored instalment.
constexpr int AcrescimoDaParcela = Qt::UserRole + 1;
// Where it marks a stored instalment whose days were never set.
constexpr int DiasNulosDaParcela = Qt::UserRole + 2;
} // namespace

TF_CadCondPgto::TF_CadCondPgto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_CadCondPgto"_s);
    setWindowTitle(u"Cadastro de Condições de Pagamento"_s);
    auto *f = new QFormLayout;
    Edit1 = Caixa(this, "Edit1");
    DBEdit165 = Caixa(this, "DBEdit165", 30);
    MaiusculasAoDigitar(DBEdit165);
    DBEdit1 = Caixa(this, "DBEdit1");
    DBEdit2 = Caixa(this, "DBEdit2");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    SpeedButton3 = Botao(this, "SpeedButton3", u"F2"_s);
    SpeedButton4 = Botao(this, "SpeedButton4", u"F2"_s);
    auto comBotao = [this](QLineEdit *e, QPushButton *b) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e);
        h->addWidget(b);
        return w;
    };
    f->addRow(u"Código"_s, comBotao(Edit1, SpeedButton1));
    f->addRow(u"Descrição"_s, DBEdit165);
    f->addRow(u"Conta"_s, comBotao(DBEdit1, SpeedButton3));
    f->addRow(u"Tabela:"_s, comBotao(DBEdit2, SpeedButton4));
    auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    DBCheckBox4 = caixa("DBCheckBox4", u"Dar baixa no estoque no ato do pedido ( Pendente )"_s);
    DBCheckBox8 = caixa("DBCheckBox8", u"Disponível para cliente bloqueados"_s);
    DBCheckBox1 = caixa("DBCheckBox1", u"Disponível somente para pedidos de compra"_s);
    auto *impressao = new QGroupBox(u"Impressão Pedido - Expedição"_s, this);
    auto *il = new QVBoxLayout(impressao);
    rbNunca = new QRadioButton(u"Nunca"_s, impressao);
    rbQuandoTirar = new QRadioButton(u"Quando tirar o pedido"_s, impressao);
    rbQuandoPassar = new QRadioButton(u"Quando passar pelo caixa"_s, impressao);
    for (QRadioButton *r : {rbNunca, rbQuandoTirar, rbQuandoPassar})
        il->addWidget(r);
    DBGrid1 = Grade(this, "DBGrid1", {u"Dias"_s, u"Parcela%"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SpeedButton2 = Botao(this, "SpeedButton2", u"-"_s);
    SpeedButton2->setToolTip(u"Excluir dias"_s);
    auto *mais = Botao(this, "SpeedButton5", u"+"_s);
    m_maisParcela = mais;
    BitBtn1 = Botao(this, "BitBtn1", u"Novo"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Salvar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excluir"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Fechar"_s);
    auto *plano = new QHBoxLayout;
    plano->addWidget(DBGrid1);
    auto *pb = new QVBoxLayout;
    pb->addWidget(mais);
    pb->addWidget(SpeedButton2);
    pb->addStretch();
    plano->addLayout(pb);
    QHBoxLayout *b = BotoesADireita({BitBtn1, BitBtn2, BitBtn3, BitBtn4});
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    auto *topo = new QHBoxLayout;
    topo->addLayout(f, 1);
    topo->addWidget(Image1, 0, Qt::AlignTop);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBCheckBox4);
    l->addWidget(DBCheckBox8);
    l->addWidget(DBCheckBox1);
    l->addWidget(impressao);
    l->addLayout(plano);
    l->addLayout(b);

    connect(Edit1, &QLineEdit::editingFinished, this, &TF_CadCondPgto::Edit1Exit);
    connect(Edit1, &QLineEdit::textChanged, this, &TF_CadCondPgto::habilitarPlano);
    auto codigo = [this] {
        pesquisar(Edit1, u"t_fpgto"_s, {u"defpg"_s, u"cdfpg"_s}, {u"Descrição"_s, u"Código"_s}, u"cdfpg"_s, false);
    };
    auto conta = [this] {
        pesquisar(DBEdit1, u"t_placon"_s, {u"decta"_s, u"codred"_s}, {u"Descrição"_s, u"Código"_s}, u"codred"_s, true);
    };
    auto tabela = [this] {
        pesquisar(DBEdit2, u"t_tabpreco"_s, {u"detab"_s, u"codtab"_s, u"txtab"_s, u"tptaxa"_s},
                  {u"Descrição"_s, u"Código"_s, u"Taxa"_s, u"A/D"_s}, u"codtab"_s, false);
    };
    connect(SpeedButton1, &QPushButton::clicked, this, codigo);
    connect(SpeedButton3, &QPushButton::clicked, this, conta);
    connect(SpeedButton4, &QPushButton::clicked, this, tabela);
    F2Pesquisa(DBEdit1, conta);
    F2Pesquisa(DBEdit2, tabela);
    connect(mais, &QPushButton::clicked, this, [this] {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, Celula(QString(), true));
        DBGrid1->setItem(r, 1, Celula(QString(), true));
        DBGrid1->setCurrentCell(r, 0);
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_CadCondPgto::SpeedButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_CadCondPgto::FormShow);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_CadCondPgto::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_CadCondPgto::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, DBEdit165, DBEdit1, DBEdit2})
        .enterPassa({SpeedButton1, SpeedButton3, SpeedButton4})
        .colunasDecimais(DBGrid1, {1});
    CoresDoTema(this, m_contexto);
}

TF_CadCondPgto::~TF_CadCondPgto()
{
    DesligarCaixas(this);
}

void TF_CadCondPgto::pesquisar(QLineEdit *campo, const QString &tabela, const QStringList &campos,
                               const QStringList &titulos, const QString &retorno, bool somenteAnaliticas)
{
    shell::PedidoDeConsulta p;
    p.tabela = tabela;
    p.campos = campos;
    p.titulos = titulos;
    p.campoRetorno = retorno;
    if (somenteAnaliticas)
        p.filtros = {{u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s}};
    QString valor;
    try {
        valor = m_contexto.Dialogos().Consultar(p).valor.trimmed();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (valor.isEmpty())
        return;
    campo->setText(valor);
    // The code's box takes the focus, so that leaving it loads the condition.
    campo->setFocus();
}

void TF_CadCondPgto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    FormShow();
}

void TF_CadCondPgto::FormShow()
{
    shell::carregaicone(Image1, m_contexto);
    limparCabecalho();
    DBEdit165->setFocus();
}

void TF_CadCondPgto::limparCabecalho()
{
    m_codigo = 0;
    m_impressaoLida.clear();
    for (QLineEdit *e : {Edit1, DBEdit165, DBEdit1, DBEdit2})
        e->clear();
    for (QCheckBox *c : {DBCheckBox4, DBCheckBox8, DBCheckBox1})
        c->setChecked(false);
    // A blank header has no dispatch choice: saved so, it prints at the cash
    // register ("C"), as a choice left unmade always does.
    mostrarImpressao(QString());
    DBGrid1->setRowCount(0);
    habilitarPlano();
}

void TF_CadCondPgto::mostrarImpressao(const QString &marca)
{
    // A mark that is none of the three ticks none: the choice shown before
    // must not stay, or it would be saved here.
    const std::pair<QRadioButton *, QString> escolhas[] = {
        {rbNunca, u"N"_s}, {rbQuandoTirar, u"P"_s}, {rbQuandoPassar, u"C"_s}};
    for (const auto &[botao, valor] : escolhas) {
        botao->setAutoExclusive(false);
        botao->setChecked(marca == valor);
    }
    for (const auto &[botao, valor] : escolhas)
        botao->setAutoExclusive(true);
}

void TF_CadCondPgto::habilitarPlano()
{
    const bool comCodigo = m_codigo > 0 && !Edit1->text().trimmed().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(m_maisParcela),
                       static_cast<QWidget *>(SpeedButton2)})
        w->setEnabled(comCodigo);
}

void TF_CadCondPgto::Edit1Exit()
{
    // A code that is not a whole number is said so and loads nothing; an
    // empty one is passed by quietly.
    std::optional<int> lido;
    try {
        lido = LerInteiro(Edit1->text(), u"Código"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!lido)
        return;
    const int codigo = *lido;
    const std::optional<CondicaoDePagamento> c = CadastroDeCondicoesDePagamento::Carregar(m_contexto.DM().Conexao(), codigo);
    if (!c) {
        // Nothing of the condition shown before stays beside an empty code:
        // the header is blank, as for a new condition.
        MensagemOK(u"Condição de pagamento %1 não cadastrada."_s.arg(codigo));
        limparCabecalho();
        return;
    }
    m_codigo = c->cdfpg;
    m_impressaoLida = c->impExpsn;
    m_marcasLidas = {c->restrv, c->dispBloq, c->dispven};
    DBEdit165->setText(c->defpg);
    DBEdit1->setText(c->codred ? QString::number(c->codred) : QString());
    DBEdit2->setText(QString::number(c->codtab));
    DBCheckBox4->setChecked(c->restrv);
    DBCheckBox8->setChecked(c->dispBloq);
    DBCheckBox1->setChecked(c->dispven);
    mostrarImpressao(c->impExpsn);
    DBGrid1->setRowCount(0);
    for (const ParcelaDaCondicao &p : c->plano) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // Days never set show blank, as no days, and stay so unless typed.
        DBGrid1->setItem(r, 0, Celula(p.diasNulos ? QString() : QString::number(p.diasVencto), true));
        DBGrid1->item(r, 0)->setData(DiasNulosDaParcela, p.diasNulos);
        // The surcharge is not on the screen; the row carries it, so that a
        // save keeps it with its instalment.
        DBGrid1->item(r, 0)->setData(AcrescimoDaParcela, p.acreFin.toVariant());
        // Every stored decimal of the share shows, so that a save writes it
        // back as it was: thirds cut to two decimals no longer make 100 %.
        DBGrid1->setItem(r, 1, Celula(SemZerosNoFim(p.percParc.toString(Currency::Decimals, false), u',', 2), true));
    }
    habilitarPlano();
}

void TF_CadCondPgto::SpeedButton2Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || !DBGrid1->item(r, 0) || DBGrid1->item(r, 0)->text().trimmed().isEmpty())
        return;
    DBGrid1->removeRow(r);
}

void TF_CadCondPgto::BitBtn2Click()
{
    CondicaoDePagamento c;
    bool tabelaOk = false;
    c.codtab = DBEdit2->text().trimmed().toInt(&tabelaOk);
    if (!tabelaOk) {
        c.codtab = 0;
        DBEdit2->setText(u"0"_s);
    }
    if (DBEdit165->text().trimmed().isEmpty()) {
        DBEdit165->setFocus();
        return;
    }
    // An emptied code saves a new condition from what the header shows; the
    // one loaded before keeps its row and its plan.
    const bool nova = Edit1->text().trimmed().isEmpty();
    c.cdfpg = nova ? 0 : m_codigo;
    c.defpg = DBEdit165->text();
    c.restrv = DBCheckBox4->isChecked();
    c.dispBloq = DBCheckBox8->isChecked();
    c.dispven = DBCheckBox1->isChecked();
    // No choice ticked: the loaded condition's own mark, kept as stored.
    c.impExpsn = rbNunca->isChecked()          ? u"N"_s
                 : rbQuandoTirar->isChecked()  ? u"P"_s
                 : rbQuandoPassar->isChecked() ? u"C"_s
                                               : m_impressaoLida;
    // The account before the plan: empty, or holding no number, it is said
    // at the account.
    std::optional<int> conta;
    try {
        conta = LerInteiro(DBEdit1->text(), u"Conta"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        DBEdit1->setFocus();
        return;
    }
    if (conta.value_or(0) <= 0) {
        MensagemOK(u"Conta crédito deve ser informada!"_s);
        DBEdit1->setFocus();
        return;
    }
    c.codred = *conta;
    try {
        // A new condition has no plan yet: the grid opens once it has its code.
        for (int r = 0; !nova && r < DBGrid1->rowCount(); ++r) {
            const QString dias = DBGrid1->item(r, 0) ? DBGrid1->item(r, 0)->text().trimmed() : QString();
            const QString perc = DBGrid1->item(r, 1) ? DBGrid1->item(r, 1)->text().trimmed() : QString();
            if (dias.isEmpty() && perc.isEmpty())
                continue;
            ParcelaDaCondicao p;
            p.diasVencto = LerInteiro(dias, u"Dias da parcela %1"_s.arg(r + 1)).value_or(0);
            p.percParc = LerDinheiro(perc, u"Parcela% da parcela %1"_s.arg(r + 1)).value_or(Currency());
            if (DBGrid1->item(r, 0)) {
                p.acreFin = Currency::fromVariant(DBGrid1->item(r, 0)->data(AcrescimoDaParcela));
                p.diasNulos = dias.isEmpty() && DBGrid1->item(r, 0)->data(DiasNulosDaParcela).toBool();
            }
            c.plano << p;
        }
        // A box left as it was loaded keeps the stored mark, whatever its spelling.
        CadastroDeCondicoesDePagamento::MarcasMantidas mantidas;
        mantidas.restrv = c.restrv == m_marcasLidas[0];
        mantidas.dispBloq = c.dispBloq == m_marcasLidas[1];
        mantidas.dispven = c.dispven == m_marcasLidas[2];
        m_codigo = CadastroDeCondicoesDePagamento::Salvar(m_contexto.DM().Conexao(), c, m_contexto.Relogio().now(),
                                                          mantidas);
    } catch (const Error &e) {
        MensagemDoErro(e);
        if (e.message() == u"Descrição já cadastrada!"_s)
            DBEdit165->setFocus();
        return;
    }
    Edit1->setText(QString::number(m_codigo));
    Edit1Exit();
}

void TF_CadCondPgto::BitBtn3Click()
{
    // With the code emptied the screen holds no saved condition: the one
    // loaded before is not deleted under a blank code.
    if (m_codigo <= 0 || Edit1->text().trimmed().isEmpty())
        return;
    try {
        // A condition of sales is refused with their count before the question.
        CadastroDeCondicoesDePagamento::ConferirSemVendas(m_contexto.DM().Conexao(), m_codigo);
        if (MensagemSimNao(u"Deseja Excluir Esta Forma de Pagto?"_s) == 1)
            CadastroDeCondicoesDePagamento::Excluir(m_contexto.DM().Conexao(), m_codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    FormShow();
}

} // namespace vx::finance::forms
