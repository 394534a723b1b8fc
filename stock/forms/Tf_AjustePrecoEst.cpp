/*
 * Moves the prices of filtered products by percentages, with a preview and an export before the
 * write. filtro() turns the fields into a filter and regras() turns the ticked boxes into rules;
 * selecionar() joins the two and leaves the products, with old and new prices, in m_produtos.
 * Visualizar(), Excel() and Ajustar() each select afresh, so none of them works on the list an
 * earlier click left. The write runs on a session of its own inside a progress job. Wholesale rows
 * and rules count only for a company flagged as wholesale, which the constructor reads once.
 */
#include "stock/forms/Tf_AjustePrecoEst.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// First entry of both filter lists. filtro() knows it by position in the group list and by text in
// the manufacturer list.
const QString Todos = u"< Todos >"_s;

} // namespace

// Rows 0 to 3 of the grid hold the filter and the rule rows start at 4. m_atacadista starts false,
// so when the company query throws the dialog still opens, with the wholesale rows hidden.
Tf_AjustePrecoEst::Tf_AjustePrecoEst(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_AjustePrecoEst"_s);
    setWindowTitle(u"Ajuste de Preços"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    v->addLayout(g);
    QList<QWidget *> ordem;
    auto rotulo = [this, g](int l, int c, const QString &t) {
        auto *r = new QLabel(t, this);
        g->addWidget(r, l, c);
        return r;
    };
    auto lista = [this](const char *nome, std::function<void()> recarregar) {
        auto *c = new ui::ListaAoAbrir(this);
        c->antes = std::move(recarregar);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    rotulo(0, 0, u"Grupo"_s);
    cbgru = lista("cbgru", [this] { CarregarGrupos(); });
    g->addWidget(cbgru, 0, 1, 1, 3);
    rotulo(1, 0, u"Fabricante"_s);
    cbfab = lista("cbfab", [this] { CarregarFabricantes(); });
    // Editable, so a manufacturer the list lacks can be typed; this is why filtro() reads the text
    // and not the index.
    cbfab->setEditable(true);
    g->addWidget(cbfab, 1, 1, 1, 3);
    rotulo(2, 0, u"Descrição"_s);
    desc = Nomeado<QLineEdit>(this, "desc");
    MaiusculasAoDigitar(desc);
    g->addWidget(desc, 2, 1, 1, 3);
    rotulo(3, 0, u"Und"_s);
    und = Nomeado<QLineEdit>(this, "und");
    MaiusculasAoDigitar(und);
    g->addWidget(und, 3, 1);
    ordem << cbgru << cbfab << desc << und;

    // A ticked box enables its percentage, and its rule list where it has one.
    int linha = 4;
    auto caixa = [&](const char *nome, const QString &texto, QCheckBox *&marca, QLineEdit *&percentual,
                     const char *nomeDoPercentual, QComboBox **regra = nullptr, const char *nomeDaRegra = nullptr,
                     const QStringList &regras = {}) {
        marca = Nomeado<QCheckBox>(this, nome);
        marca->setText(texto);
        g->addWidget(marca, linha, 0);
        QList<QWidget *> dependentes;
        // The rule list starts with nothing selected. regras() gives that state a meaning for each
        // list, so a preselected entry would change what an untouched list does.
        if (regra) {
            *regra = Nomeado<QComboBox>(this, nomeDaRegra);
            (*regra)->addItems(regras);
            (*regra)->setCurrentIndex(-1);
            g->addWidget(*regra, linha, 1);
            dependentes << *regra;
            ordem << *regra;
        }
        percentual = Nomeado<QLineEdit>(this, nomeDoPercentual);
        percentual->setText(u"0,00"_s);
        g->addWidget(percentual, linha, 2);
        auto *porcento = rotulo(linha, 3, u"%"_s);
        dependentes << percentual << porcento;
        ordem << marca << percentual;
        for (QWidget *w : dependentes) {
            w->setEnabled(false);
            connect(marca, &QCheckBox::toggled, w, &QWidget::setEnabled);
        }
        ++linha;
        return dependentes;
    };
    caixa("CheckBox1", u"Custo"_s, CheckBox1, edcusto, "edcusto");
    caixa("chkPrcComp", u"Preço Compra.."_s, chkPrcComp, edcompra, "edcompra");
    // regras() reads these texts by position. An entry moved or inserted here must move in its
    // index checks too.
    caixa("CheckBox2", u"Preço de Venda"_s, CheckBox2, edvenda, "edvenda", &cond1, "cond1",
          {u"Preço de Custo + %"_s, u"Preço de Venda + %"_s, u"Preço de Venda - %"_s});
    caixa("CheckBox3", u"Preço Mínimo..."_s, CheckBox3, edmin, "edmin", &cond2, "cond2",
          {u"Preço de Custo + %"_s, u"Preço de Venda - %"_s});
    caixa("CheckBox5", u"Margem"_s, CheckBox5, Edit1, "Edit1");
    // The wholesale rows gather their widgets, boxes included, so that the last loop of the
    // constructor can show or hide them together.
    m_controlesDoAtacado = caixa("cbatac", u"Preço de Atacado"_s, cbatac, editatac, "editatac", &cbatac2, "cbatac2",
                                 {u"Preço de Custo + %"_s, u"Preço de Venda - %"_s, u"Preço de Atacado + %"_s,
                                  u"Preço de Atacado - %"_s});
    m_controlesDoAtacado << cbatac;
    const QList<QWidget *> margemDoAtacado =
        caixa("cbatac3", u"Margem Atacado"_s, cbatac3, editmargatac, "editmargatac");
    m_controlesDoAtacado << margemDoAtacado << cbatac3;

    auto *b = new QHBoxLayout;
    b->addStretch();
    btVisualizar = BotaoNaBarra(this, b, "btVisualizar", u"Visualizar"_s);
    btAjustar = BotaoNaBarra(this, b, "btAjustar", u"Ajustar"_s);
    btExcel = BotaoNaBarra(this, b, "btExcel", u"Excel"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    connect(btVisualizar, &QPushButton::clicked, this, [this] { Visualizar(); });
    connect(btAjustar, &QPushButton::clicked, this, [this] { Ajustar(); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Excel(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterAvanca(ordem);
    for (QLineEdit *percentual : {edcusto, edcompra, edvenda, edmin, Edit1, editatac, editmargatac})
        ui::TeclasDaTela::de(this).decimal(percentual);

    try {
        m_atacadista =
            ListasDoEstoque(contexto.DM().Conexao()).AtacadistaDaEmpresa(contexto.EmpresaAtual().CDEMP()) == u"S";
        CarregarGrupos();
        CarregarFabricantes();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // A company that is not wholesale has no wholesale prices to adjust.
    for (QWidget *w : m_controlesDoAtacado)
        w->setVisible(m_atacadista);
}

void Tf_AjustePrecoEst::CarregarGrupos()
{
    const QString atual = cbgru->currentText();
    cbgru->clear();
    m_grupos.clear();
    cbgru->addItem(Todos);
    for (const CodigoEDescricao &g : ListasDoEstoque(m_contexto.DM().Conexao()).GruposPorCodigo()) {
        m_grupos << g.codigo;
        cbgru->addItem(u"%1 - %2"_s.arg(g.codigo, 3, 10, QChar(u'0')).arg(g.descricao));
    }
    cbgru->setCurrentIndex(qMax(0, cbgru->findText(atual)));
}

// setCurrentText on an editable list also brings back a typed name that no entry carries.
void Tf_AjustePrecoEst::CarregarFabricantes()
{
    const QString atual = cbfab->currentText();
    cbfab->clear();
    cbfab->addItem(Todos);
    cbfab->addItems(ListasDoEstoque(m_contexto.DM().Conexao()).FabricantesAparados());
    cbfab->setCurrentText(atual.isEmpty() ? Todos : atual);
}

FiltroDoAjuste Tf_AjustePrecoEst::filtro() const
{
    FiltroDoAjuste f;
    f.cidades = {m_contexto.Sessao().ibgeemplog, m_contexto.Sessao().ibgematriz};
    const int g = cbgru->currentIndex();
    if (g > 0 && g - 1 < m_grupos.size())
        f.grupo = m_grupos.at(g - 1);
    if (cbfab->currentText().trimmed() != Todos)
        f.fabricante = cbfab->currentText().trimmed();
    f.unidade = und->text();
    f.descricao = desc->text();
    return f;
}

// Reads the ticked boxes into one rule set, or returns none after naming the first percentage that
// is no number. r holds the result and, once reset, also stops the later reads, so one run gives
// one message and leaves the focus on the topmost wrong field.
std::optional<RegrasDoAjuste> Tf_AjustePrecoEst::regras()
{
    std::optional<RegrasDoAjuste> r{RegrasDoAjuste{}};
    // An unticked box and a refused text both give nullopt; only the refused text resets r.
    auto percentual = [&](QCheckBox *marca, QLineEdit *campo) -> std::optional<Currency> {
        if (!r || !marca->isChecked())
            return std::nullopt;
        const std::optional<Currency> p = NumeroDigitado(campo->text());
        if (!p) {
            MensagemOK(u"'%1' não é um percentual válido."_s.arg(campo->text()));
            campo->setFocus();
            r.reset();
        }
        return p;
    };
    const auto custo = percentual(CheckBox1, edcusto);
    const auto compra = percentual(chkPrcComp, edcompra);
    const auto venda = percentual(CheckBox2, edvenda);
    const auto minimo = percentual(CheckBox3, edmin);
    const auto margem = percentual(CheckBox5, Edit1);
    const bool atacado = m_atacadista;
    const auto precoAtacado = atacado ? percentual(cbatac, editatac) : std::nullopt;
    const auto margemAtacado = atacado ? percentual(cbatac3, editmargatac) : std::nullopt;
    if (!r)
        return r;
    r->custo = custo;
    r->compra = compra;
    r->margem = margem;
    r->margemAtacado = margemAtacado;
    if (venda) {
        // No rule chosen takes the sale price down.
        const RegraDaVenda regra = cond1->currentIndex() == 0   ? RegraDaVenda::CustoMais
                                   : cond1->currentIndex() == 1 ? RegraDaVenda::VendaMais
                                                                : RegraDaVenda::VendaMenos;
        r->venda = {{regra, *venda}};
    }
    // Position 1 and an untouched list both take VendaMenos: 5 typed with no rule chosen gives
    // {VendaMenos, 5}.
    if (minimo)
        r->minimo = {{cond2->currentIndex() == 0 ? RegraDoMinimo::CustoMais : RegraDoMinimo::VendaMenos, *minimo}};
    // Unlike the two lists above, an untouched list gives no rule here, and the test keeps -1 away
    // from the array. porPosicao follows the texts given to cbatac2, so position 2 is AtacadoMais.
    if (precoAtacado && cbatac2->currentIndex() >= 0) {
        constexpr RegraDoAtacado porPosicao[] = {RegraDoAtacado::CustoMais, RegraDoAtacado::VendaMenos,
                                                 RegraDoAtacado::AtacadoMais, RegraDoAtacado::AtacadoMenos};
        r->atacado = {{porPosicao[cbatac2->currentIndex()], *precoAtacado}};
    }
    return r;
}

// On false the user has already been told why and m_produtos still holds an earlier selection, so
// callers must stop there.
bool Tf_AjustePrecoEst::selecionar()
{
    const std::optional<RegrasDoAjuste> r = regras();
    if (!r)
        return false;
    try {
        m_produtos = ProdutosDoAjuste(m_contexto.DM().Conexao(), filtro(), *r);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

void Tf_AjustePrecoEst::Visualizar()
{
    if (!selecionar())
        return;
    try {
        m_contexto.Dialogos().Visualizar(
            RelatorioDoAjuste(m_produtos, m_contexto.Sessao().empresa, m_atacadista, m_contexto.Relogio().now())->build(),
            u"Relatório..."_s);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void Tf_AjustePrecoEst::Excel()
{
    if (!selecionar())
        return;
    // The model lives only for the export. Its ten columns are counted here, in the titles, in
    // celulas and in the list passed to ExportarDados, so a new column goes into all four.
    QStandardItemModel dados(int(m_produtos.size()), 10);
    dados.setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Custo"_s, u"Venda"_s,
                                     u"Mínimo"_s, u"Novo Compra"_s, u"Novo Venda"_s, u"Novo Mínimo"_s});
    for (int i = 0; i < m_produtos.size(); ++i) {
        const ProdutoDoAjuste &p = m_produtos.at(i);
        const QStringList celulas{QString::number(p.cditem),         p.deitem.trimmed().left(40),
                                  p.undven,                          p.mrcitem,
                                  p.antigos.valcmp.toString(2, true), p.antigos.preco.toString(2, true),
                                  p.antigos.precomin.toString(2, true), p.novos.valcmp.toString(2, true),
                                  p.novos.preco.toString(2, true),   p.novos.precomin.toString(2, true)};
        for (int c = 0; c < celulas.size(); ++c)
            dados.setItem(i, c, new QStandardItem(celulas.at(c)));
    }
    m_contexto.Dialogos().ExportarDados(dados, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Asks first and writes last. The question about final products comes only when there are
// formulas. A "no" to the second question closes the dialog through reject(); a wrong percentage
// or a failed query or run leaves it open as filled in; success closes it through accept().
void Tf_AjustePrecoEst::Ajustar()
{
    ContextoDoAjuste c;
    try {
        if (ListasDoEstoque(m_contexto.DM().Conexao()).HaFormulas())
            c.produtosFinais = ConfirmaSimNao(u"Deseja atualizar os preços dos Produtos finais?"_s) == 1;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Deseja Atualizar os Novos Valores?"_s) != 1) {
        reject();
        return;
    }
    // The rules are read here because AjustarPrecos takes them, and again inside selecionar(). A
    // percentage refused here returns before the second reading, so its message shows once.
    const std::optional<RegrasDoAjuste> r = regras();
    if (!r || !selecionar())
        return;
    c.empresaLogada = int(m_contexto.EmpresaAtual().CDEMP());
    c.cidades = {m_contexto.Sessao().ibgeemplog, m_contexto.Sessao().ibgematriz};
    // The history carries the user as the main form's status bar shows it,
    // as the other price screens record it.
    c.usuario = m_contexto.Sessao().usuario;
    // The job receives the connection data and opens its own Session, so it does not touch the
    // form's connection, and it works on a copy of the product list.
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    const Clock &relogio = m_contexto.Relogio();
    const QList<ProdutoDoAjuste> produtos = m_produtos;
    try {
        // The lambda holds the products, the rules and c by reference. They are locals of this
        // method, so the job has to be over when this call returns; the catch and the success
        // message below rely on that too.
        ExecutarComProgresso(this, windowTitle(), u"Atualizando Cadastro de Produtos"_s, false,
                             [&](AndamentoDoTrabalho &andamento) {
                                 Session s(conexao);
                                 s.open();
                                 AjustarPrecos(s, produtos, *r, c, relogio, [&andamento](int feitos, int total) {
                                     andamento.total = total;
                                     andamento.feitos = feitos;
                                 });
                             });
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Processo concluído com êxito!"_s);
    accept();
}


} // namespace vx::stock
