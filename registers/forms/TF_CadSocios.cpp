/*
 * Runs the dialog that keeps a member with its dependants and quotas and turns the quotas into
 * instalments. Code, registration number, document and lookup all end in CarregarSocio, which
 * fills m_socio and the boxes. Dependants and quotas are changed in m_socio first, and
 * mostrarListas redraws the grids from it; removals wait in two lists of codes until gravar hands
 * them to the database with the rest. Delete, print, the financial record and the financing of a
 * loaded member first ask socioNaCaixa whether the code box still names the member held.
 */
#include "registers/forms/TF_CadSocios.h"

#include "core/dm/TDM.h"
#include "core/dm/Enderecos.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/TDMRotinas.h"
#include "core/util/TextFold.h"
#include "registers/customers/ConsultaPorTelefone.h"
#include "registers/customers/FormatarValorEdit.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/report/DisplayList.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/Controles.h"
#include "registers/service/ErroNoCampo.h"
#include "registers/service/CarteirasDoSocio.h"
#include "registers/auxiliary/ConsultasComuns.h"
#include "registers/auxiliary/ListasDosCadastros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// What the quota list holds of a description, typed in its box or in the grid.
constexpr int TamanhoDaDescricao = 60;

// Used by the member's and the dependant's blood type lists. A stored value that is not among
// these matches no item and shows as blank.
const QStringList FatoresRh{u"A+"_s, u"A-"_s, u"B+"_s, u"B-"_s, u"AB+"_s, u"AB-"_s, u"O+"_s, u"O-"_s};
const QStringList Parentescos{u"Cônjuge"_s, u"Filho(a)"_s, u"Pai"_s,  u"Mãe"_s, u"Sobrinho(a)"_s,
                              u"Enteado(a)"_s, u"Primo(a)"_s, u"Avô"_s, u"Avó"_s};

// Not editable, a list offers its items and nothing else. The places are made editable and empty,
// to be filled by LimparTela and narrowed by preencherLocalidades.
QComboBox *Lista(QWidget *dono, const char *nome, const QStringList &itens, bool editavel = false)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->addItems(itens);
    return c;
}

// Length 0 is passed because the mask set below fixes the ten characters itself.
QLineEdit *Data(QWidget *dono, const char *nome)
{
    QLineEdit *e = CaixaDoCadastro(dono, nome, 0);
    e->setInputMask(u"99/99/9999;_"_s);
    return e;
}

// A box with the button that looks its content up beside it.
QWidget *ComBotao(QWidget *dono, QLineEdit *caixa, QPushButton *&botao, const char *nome, const QString &texto)
{
    auto *w = new QWidget(dono);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    caixa->setParent(w);
    // This is a reference to the caller's pointer, so btConsultarCNPJ and btConsultarCep get their
    // buttons while the list of fields for Rotulos is being built. They can be connected only
    // after that.
    botao = new QPushButton(texto, w);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setAutoDefault(false);
    l->addWidget(caixa, 1);
    l->addWidget(botao);
    return w;
}

QString Texto(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

// Each field takes two grid rows, its caption above its control. With five columns, field 7 has 7
// / 5 = 1 and 7 % 5 = 2: the caption goes to row 2 and the control to row 3, both in column 2.
void Rotulos(QGridLayout *g, QWidget *dono, const QList<QPair<QString, QWidget *>> &campos, int colunas)
{
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos.at(i).first, dono), (i / colunas) * 2, i % colunas);
        g->addWidget(campos.at(i).second, (i / colunas) * 2 + 1, i % colunas);
    }
}

// Editable lists take the text whether or not an item matches it. In the others a value that is
// not listed gives index -1, which leaves nothing chosen; the code that stores civil status, blood
// types and a dependant's choices reads that as "keep the stored value".
void Escolher(QComboBox *c, const QString &valor)
{
    const int i = c->findText(valor.trimmed());
    if (c->isEditable())
        c->setEditText(valor.trimmed());
    else
        c->setCurrentIndex(i);
}

} // namespace

// Asks for the number of instalments and the first due date. It has no result method: the caller
// reads spParcelas and dtVencimento itself once exec() has returned Accepted.
TF_PrimeiroVenc::TF_PrimeiroVenc(const QDate &hoje, QWidget *dono) : QDialog(dono)
{
    setObjectName(u"F_PrimeiroVenc"_s);
    setWindowTitle(u"Nº de Parcelas e Primeiro vencimento"_s);
    // No border or title bar; Esc still dismisses it, and no run is made.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"Nº de Parcelas e Primeiro vencimento"_s, this));
    spParcelas = new QSpinBox(this);
    spParcelas->setObjectName(u"spParcelas"_s);
    // The lower limit means the caller never receives a plan of zero instalments.
    spParcelas->setRange(1, 60);
    dtVencimento = new QDateEdit(hoje, this);
    dtVencimento->setObjectName(u"dtVencimento"_s);
    // The day comes from the caller, which passes the same one to Financiar, so the earliest due
    // date and the day of the financing agree.
    dtVencimento->setMinimumDate(hoje);
    dtVencimento->setCalendarPopup(true);
    dtVencimento->setDisplayFormat(u"dd/MM/yyyy"_s);
    btConfirmar = new QPushButton(u"Confirmar"_s, this);
    btConfirmar->setObjectName(u"btConfirmar"_s);
    raiz->addWidget(spParcelas);
    raiz->addWidget(dtVencimento);
    raiz->addWidget(btConfirmar);
    connect(btConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

// Adds the pages in a fixed order, 0 for the member, 1 for the dependants and 2 for the financing,
// and other methods select them by these numbers. Widgets are made first and wired afterwards;
// LimparTela comes at the end because it touches boxes of all three pages.
TF_CadSocios::TF_CadSocios(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadSocios"_s);
    setWindowTitle(u"Financiamento"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *raiz = new QVBoxLayout(this);
    paginas = new QTabWidget(this);

    auto *principal = new QWidget(paginas);
    auto *g = new QGridLayout(principal);
    auto *codigo = new QWidget(principal);
    auto *cl = new QHBoxLayout(codigo);
    cl->setContentsMargins(0, 0, 0, 0);
    edCodigo = CaixaDoCadastro(codigo, "edCodigo", 10);
    btPesquisar = new QPushButton(u"F2"_s, codigo);
    btPesquisar->setObjectName(u"btPesquisar"_s);
    btPesquisar->setAutoDefault(false);
    cl->addWidget(edCodigo, 1);
    cl->addWidget(btPesquisar);
    ckAtivo = new QCheckBox(u"Ativo"_s, principal);
    ckAtivo->setObjectName(u"ckAtivo"_s);
    cbTipo = Lista(principal, "cbTipo", {u"F"_s, u"J"_s});
    edNome = CaixaDoCadastro(principal, "edNome", 100);
    edDocumento = CaixaDoCadastro(principal, "edDocumento", 18);
    edRg = CaixaDoCadastro(principal, "edRg", 20);
    edOrgao = CaixaDoCadastro(principal, "edOrgao", 20);
    edUfEmissao = CaixaDoCadastro(principal, "edUfEmissao", 2);
    edEndereco = CaixaDoCadastro(principal, "edEndereco", 100);
    edNumero = CaixaDoCadastro(principal, "edNumero", 10);
    // Room for a digit past the mask, so that a code too long is refused.
    edCep = CaixaDoCadastro(principal, "edCep", 10);
    cbUf = Lista(principal, "cbUf", {}, true);
    cbCidade = Lista(principal, "cbCidade", {}, true);
    cbBairro = Lista(principal, "cbBairro", {}, true);
    // Typed or filled by a lookup, a place is no longer than its column.
    for (const auto &[lista, tamanho] : {std::pair{cbUf, 2}, std::pair{cbCidade, 100}, std::pair{cbBairro, 100}})
        lista->lineEdit()->setMaxLength(tamanho);
    edComplemento = CaixaDoCadastro(principal, "edComplemento", 100);
    edDdd = CaixaDoCadastro(principal, "edDdd", 5);
    edFone = CaixaDoCadastro(principal, "edFone", 20);
    edCelular = CaixaDoCadastro(principal, "edCelular", 20);
    cbEstadoCivil = Lista(principal, "cbEstadoCivil", {u"SOLTEIRO"_s, u"CASADO"_s, u"DIVORCIADO"_s});
    edEmail = CaixaDoCadastro(principal, "edEmail", 100);
    edNascimento = Data(principal, "edNascimento");
    edNacionalidade = CaixaDoCadastro(principal, "edNacionalidade", 60);
    edNaturalidade = CaixaDoCadastro(principal, "edNaturalidade", 60);
    edFiliacao = CaixaDoCadastro(principal, "edFiliacao", 100);
    edCnh = CaixaDoCadastro(principal, "edCnh", 20);
    edClassificacao = CaixaDoCadastro(principal, "edClassificacao", 5);
    edAdmissao = Data(principal, "edAdmissao");
    edPlacaNac = CaixaDoCadastro(principal, "edPlacaNac", 10);
    edPlacaMun = CaixaDoCadastro(principal, "edPlacaMun", 10);
    cbFatorRh = Lista(principal, "cbFatorRh", FatoresRh);
    lbAlteracao = new QLabel(u"__/__/__"_s, principal);
    lbAlteracao->setObjectName(u"lbAlteracao"_s);
    for (QLineEdit *e : {edNome, edOrgao, edUfEmissao, edEndereco, edNumero, edComplemento, edEmail, edNacionalidade,
                         edNaturalidade, edFiliacao, edCnh, edClassificacao, edPlacaNac, edPlacaMun})
        EmMaiusculas(e);
    Rotulos(g, principal,
            {{u"Código"_s, codigo},           {u"(F)ísica (J)urídica"_s, cbTipo}, {u"Nome"_s, edNome},
             {u"CPF"_s, ComBotao(principal, edDocumento, btConsultarCNPJ, "btConsultarCNPJ", u"Consultar CNPJ"_s)},           {u"R.G."_s, edRg},                 {u"Orgão Emissor"_s, edOrgao},
             {u"UF Emissão"_s, edUfEmissao},    {u"Endereço"_s, edEndereco},       {u"Nº"_s, edNumero},
             {u"CEP"_s, ComBotao(principal, edCep, btConsultarCep, "btConsultarCep", u"Consultar CEP"_s)},                 {u"UF"_s, cbUf},                   {u"Cidade"_s, cbCidade},
             {u"Bairro"_s, cbBairro},           {u"Complemento"_s, edComplemento}, {u"DDD"_s, edDdd},
             {u"Fone"_s, edFone},               {u"Celular"_s, edCelular},         {u"Estado Civil"_s, cbEstadoCivil},
             {u"E-mail"_s, edEmail},            {u"Data de Nascimento"_s, edNascimento},
             {u"Nacionalidade"_s, edNacionalidade}, {u"Naturalidade"_s, edNaturalidade}, {u"Filiação"_s, edFiliacao},
             {u"CNH"_s, edCnh},                 {u"Classificação"_s, edClassificacao}, {u"Data de Admissão"_s, edAdmissao},
             {u"Placa Nacional"_s, edPlacaNac}, {u"Placa Municipal"_s, edPlacaMun}, {u"Fator RH"_s, cbFatorRh},
             {u"Data de Alteração"_s, lbAlteracao}},
            5);
    // The thirty fields above, in five columns, fill six pairs of rows, 0 to 11, so the tick goes
    // in row 12. A thirty-first field would take rows 12 and 13 and need the tick moved.
    g->addWidget(ckAtivo, 12, 0);
    // Rotulos returns no captions, so the one of the first field is fetched from its cell.
    // "Código" must therefore stay first in the list: clicking this caption is what switches
    // between code and registration number.
    lbCodigo = qobject_cast<QLabel *>(g->itemAtPosition(0, 0)->widget());
    lbCodigo->setObjectName(u"lbCodigo"_s);
    paginas->addTab(principal, u"Dados Principais"_s);

    auto *dependentes = new QWidget(paginas);
    auto *d = new QVBoxLayout(dependentes);
    auto *de = new QGridLayout;
    edDepCodigo = CaixaDoCadastro(dependentes, "edDepCodigo", 10);
    edDepNome = CaixaDoCadastro(dependentes, "edDepNome", 60);
    EmMaiusculas(edDepNome);
    cbDepRh = Lista(dependentes, "cbDepRh", FatoresRh);
    edDepNascimento = Data(dependentes, "edDepNascimento");
    cbDepTipo = Lista(dependentes, "cbDepTipo", Parentescos);
    cbDepSexo = Lista(dependentes, "cbDepSexo", {u"M"_s, u"F"_s});
    Rotulos(de, dependentes,
            {{u"Código:"_s, edDepCodigo}, {u"Nome:"_s, edDepNome}, {u"Fator RH:"_s, cbDepRh},
             {u"Nascimento:"_s, edDepNascimento}, {u"Grau de Parentesco:"_s, cbDepTipo}, {u"Sexo:"_s, cbDepSexo}},
            6);
    d->addLayout(de);
    // The columns follow the order in which mostrarListas builds a row.
    grdDependentes = GradeDoCadastro(dependentes, "grdDependentes", {u"Nome"_s, u"Nascimento"_s, u"RH"_s, u"Sexo"_s, u"Tipo"_s});
    d->addWidget(grdDependentes, 1);
    auto *bd = new QHBoxLayout;
    btAdicionarDependente = BotaoDaBarra(dependentes, bd, "btAdicionarDependente", u"Adicionar"_s);
    btRemoverDependente = BotaoDaBarra(dependentes, bd, "btRemoverDependente", u"Remover"_s);
    ckRetrato = new QCheckBox(u"Orientação Retrato"_s, dependentes);
    ckRetrato->setObjectName(u"ckRetrato"_s);
    ckRetrato->setChecked(true);
    ckSemFundo = new QCheckBox(u"Imprimir sem Fundo"_s, dependentes);
    ckSemFundo->setObjectName(u"ckSemFundo"_s);
    ckSemFundo->setChecked(true);
    bd->addWidget(ckRetrato);
    bd->addWidget(ckSemFundo);
    d->addLayout(bd);
    paginas->addTab(dependentes, u"Dependentes"_s);

    auto *financiamento = new QWidget(paginas);
    auto *f = new QVBoxLayout(financiamento);
    auto *fe = new QGridLayout;
    edConta = CaixaDoCadastro(financiamento, "edConta", 10);
    edDescricao = CaixaDoCadastro(financiamento, "edDescricao", TamanhoDaDescricao);
    edValor = CaixaDoCadastro(financiamento, "edValor", 20);
    edJuros = CaixaDoCadastro(financiamento, "edJuros", 10);
    edMulta = CaixaDoCadastro(financiamento, "edMulta", 10);
    cbPlano = Lista(financiamento, "cbPlano", {u"Diário"_s, u"Semanal"_s, u"Mensal"_s, u"Anual"_s}, true);
    // Starts at "Mensal". Another text can be typed, but btGerarFinanciamentoClick knows the days
    // of these four names only.
    cbPlano->setCurrentIndex(2);
    ckJurosNasParcelas = new QCheckBox(u"Juros embutidos nas parcelas"_s, financiamento);
    ckJurosNasParcelas->setObjectName(u"ckJurosNasParcelas"_s);
    ckJurosNasParcelas->setToolTip(u"Incluir Juros nas Parcelas"_s);
    ckJurosNasParcelas->setChecked(true);
    ckJurosPorPeriodo = new QCheckBox(u"Juros por período"_s, financiamento);
    ckJurosPorPeriodo->setObjectName(u"ckJurosPorPeriodo"_s);
    ckMultaPorPeriodo = new QCheckBox(u"Multa por período"_s, financiamento);
    ckMultaPorPeriodo->setObjectName(u"ckMultaPorPeriodo"_s);
    Rotulos(fe, financiamento,
            {{u"Conta"_s, edConta}, {u"Descrição"_s, edDescricao}, {u"Valor"_s, edValor},
             {u"Taxa de Juros: %"_s, edJuros}, {u"Multa Por Atraso: %"_s, edMulta}, {u"Plano:"_s, cbPlano}},
            6);
    f->addLayout(fe);
    auto *opcoes = new QHBoxLayout;
    for (QCheckBox *c : {ckJurosNasParcelas, ckJurosPorPeriodo, ckMultaPorPeriodo})
        opcoes->addWidget(c);
    f->addLayout(opcoes);
    // grdContasCellChanged goes by these positions: 1 is the description and 2 the value.
    // encerrarPesquisa sets the same three headings again after a search.
    grdContas = GradeDoCadastro(financiamento, "grdContas", {u"Código"_s, u"Descrição"_s, u"Total"_s});
    // The list's description and value are edited in place; its code is not.
    grdContas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    f->addWidget(grdContas, 1);
    btRemoverConta = BotaoDaBarra(financiamento, new QHBoxLayout, "btRemoverConta", u"Remover"_s);
    f->addWidget(btRemoverConta);
    paginas->addTab(financiamento, u"Financiamento"_s);
    raiz->addWidget(paginas, 1);

    auto *barra = new QHBoxLayout;
    btNovo = BotaoDaBarra(this, barra, "btNovo", u"Novo"_s);
    btNovo->setToolTip(u"Inserir novo cliente"_s);
    btFinanceiro = BotaoDaBarra(this, barra, "btFinanceiro", u"Financeiro"_s);
    btSalvar = BotaoDaBarra(this, barra, "btSalvar", u"Salvar"_s);
    btSalvar->setToolTip(u"Salvar alterações"_s);
    btExcluir = BotaoDaBarra(this, barra, "btExcluir", u"Excluir"_s);
    btExcluir->setToolTip(u"Excluir cliente"_s);
    btImprimir = BotaoDaBarra(this, barra, "btImprimir", u"Imprimir"_s);
    btGerarFinanciamento = BotaoDaBarra(this, barra, "btGerarFinanciamento", u"Gerar Financiamento"_s);
    ckContrato = new QCheckBox(u"Contrato"_s, this);
    ckContrato->setObjectName(u"ckContrato"_s);
    barra->addWidget(ckContrato);
    btFechar = BotaoDaBarra(this, barra, "btFechar", u"Fechar"_s);
    raiz->addLayout(barra);

    // Enter moves on over the member's page and along the dependant's row
    // to its add button, past the list, and from every tick and list; the
    // code boxes, the document and the quota's amounts take digits only and
    // say why a key is refused.
    const QString somenteNumeros = u"\rInforme somente números!"_s;
    ui::TeclasDaTela::de(this)
        .enterPassa({btPesquisar, btConsultarCNPJ, btConsultarCep, grdDependentes})
        .enterAvanca({edCodigo,      ckAtivo,       cbTipo,          edNome,           edDocumento,     edRg,
                      edOrgao,       edUfEmissao,   edEndereco,      edNumero,         edCep,           cbUf,
                      cbCidade,      cbBairro,      edComplemento,   edDdd,            edFone,          edCelular,
                      cbEstadoCivil, edEmail,       edNascimento,    edNacionalidade,  edNaturalidade,  edFiliacao,
                      edCnh,         edClassificacao, edAdmissao,    edPlacaNac,       edPlacaMun,      cbFatorRh,
                      edDepCodigo,   edDepNome,     cbDepRh,         edDepNascimento,  cbDepTipo,       cbDepSexo,
                      edConta,       edDescricao,   edJuros,         edMulta,          cbPlano,
                      ckJurosNasParcelas, ckJurosPorPeriodo, ckMultaPorPeriodo, ckRetrato,  ckSemFundo,    ckContrato})
        .enterFaz(edDescricao,
                  [this] {
                      // With an account number present Enter searches nothing. Without one, the
                      // text typed is taken as a search, and pesquisarContas moves the focus to
                      // the grid itself.
                      if (!edConta->text().trimmed().isEmpty())
                          return true;
                      pesquisarContas();
                      return false;
                  })
        .enterFaz(grdContas,
                  [this] {
                      // The grid serves two purposes, and Enter takes a row only while it shows
                      // accounts found; over the quotas it has no effect here.
                      if (m_pesquisando)
                          tomarConta();
                      return false;
                  })
        .enterFaz(edValor,
                  [this] {
                      // This page has no add button: moving the focus away from the value box is
                      // what makes edValorExit put the quota in the list.
                      edConta->setFocus();
                      return false;
                  })
        .somenteDigitos(edDocumento, somenteNumeros)
        .somenteDigitos(edDepCodigo, somenteNumeros)
        .somenteDigitos(edConta, somenteNumeros)
        .somenteDigitos(edValor, somenteNumeros)
        .somenteDigitos(edJuros, somenteNumeros)
        .somenteDigitos(edMulta, somenteNumeros)
        .colunasDecimais(grdContas, {2}, somenteNumeros);
    // F2 in the code box and in the quota grid is the member lookup; Esc
    // ends the search of the accounts.
    for (QWidget *w : std::initializer_list<QWidget *>{edCodigo, edRg, edDescricao, grdContas, lbCodigo})
        w->installEventFilter(this);
    connect(btPesquisar, &QPushButton::clicked, this, &TF_CadSocios::pesquisarSocio);
    // Kept now, before a search recolours the grid, for encerrarPesquisa to put back.
    m_paletaDaGrade = grdContas->palette();
    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_CadSocios::edCodigoExit);
    // textEdited comes from typing and not from setText. A number typed over cancels both the mark
    // of a member already loaded and the customer a lookup had chosen, so that leaving the box
    // reads what it now says.
    connect(edCodigo, &QLineEdit::textEdited, this, [this] {
        edCodigo->setProperty("carregado", false);
        m_cdcliConsultado = 0;
    });
    // For a person the document alone finds a member already registered, who is then loaded; for a
    // company edRgExit does this with document and registration. Comparing with m_socio.cdcli
    // keeps the member on the screen from being read again over edits not yet saved.
    connect(edDocumento, &QLineEdit::editingFinished, this, [this] {
        if (cbTipo->currentText() == u"J"_s || edDocumento->text().trimmed().isEmpty())
            return;
        try {
            if (const auto c = CadastroDeSocios(m_contexto.DM().Conexao()).PeloDocumento(edDocumento->text());
                c && *c != m_socio.cdcli)
                CarregarSocio(*c);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(edRg, &QLineEdit::editingFinished, this, &TF_CadSocios::edRgExit);
    // The document is shown in the mask of a CPF while it can be one, and of
    // a CNPJ from its fourteenth digit; the caret stays at the end.
    connect(edDocumento, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Digits are counted, not characters: 3 to 11 take the first mask, 14 or more the second,
        // and 1, 2, 12 or 13 leave the text as typed. Calling setText here is no loop, since it
        // does not send textEdited.
        const qsizetype n = TextFold::digitsOnly(t).size();
        if (n >= 3 && n <= 11)
            edDocumento->setText(AplicarMascara(t, u"***.***.***-**"_s));
        else if (n >= 14)
            edDocumento->setText(AplicarMascara(t, u"**.***.***/****-**"_s));
        edDocumento->setCursorPosition(int(edDocumento->text().size()));
    });
    connect(edCep, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Up to two characters are left as typed. Past eight digits, mid(8) gives back those the
        // mask has no room for: of 123456789 it adds the final 9, and of eight digits or fewer it
        // adds nothing.
        if (t.size() <= 2)
            return;
        // A digit past the mask stays: the save refuses a code that long
        // instead of storing it cut to another one.
        edCep->setText(AplicarMascara(t, u"*****-***"_s) + TextFold::digitsOnly(t).mid(8));
        edCep->setCursorPosition(int(edCep->text().size()));
    });
    for (QLineEdit *taxa : {edJuros, edMulta})
        connect(taxa, &QLineEdit::editingFinished, this, [taxa] { taxa->setText(FormatarValorEdit(taxa->text())); });
    connect(btConsultarCNPJ, &QPushButton::clicked, this, &TF_CadSocios::ConsultarCNPJ);
    connect(btConsultarCep, &QPushButton::clicked, this, &TF_CadSocios::btConsultarCepClick);
    connect(btFinanceiro, &QPushButton::clicked, this, &TF_CadSocios::btFinanceiroClick);
    // The city list is the chosen state's when it is entered, the district
    // list the chosen city's; each box is drawn apart while it has the focus.
    cbCidade->installEventFilter(this);
    cbBairro->installEventFilter(this);
    // The search also finds the line edits inside the editable lists, so these are covered as
    // well.
    for (QLineEdit *caixa : findChildren<QLineEdit *>())
        DestacarCampoEmFoco(caixa);
    // Leaving these loads, looks up, adds a row or reformats: a lookup or a
    // refusal's message opening over them is not leaving them.
    for (QLineEdit *caixa : {edCodigo, edDocumento, edRg, edConta, edValor, edJuros, edMulta})
        SairSoParaOutroControle(caixa);
    // The captions are found by the text they show, because Rotulos keeps no pointers to them. A
    // new label anywhere in the dialog with one of these four texts would be renamed along with
    // them.
    connect(cbTipo, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        const QList<QLabel *> rotulos = findChildren<QLabel *>();
        for (QLabel *l : rotulos) {
            if (l->text() == u"CPF"_s || l->text() == u"CNPJ"_s)
                l->setText(t == u"F"_s ? u"CPF"_s : u"CNPJ"_s);
            if (l->text() == u"R.G."_s || l->text() == u"I.E."_s)
                l->setText(t == u"F"_s ? u"R.G."_s : u"I.E."_s);
        }
    });
    // Each page change switches the financing button, on for page 2 and off for the others.
    // Entering page 2 also puts the focus in the account box.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int i) {
        btGerarFinanciamento->setEnabled(i == 2);
        if (i == 2)
            edConta->setFocus();
    });
    // An account number typed brings its name as the description. A blank box is no error, since
    // the account can also be sought by description; an unknown number is reported and the focus
    // returns to it.
    connect(edConta, &QLineEdit::editingFinished, this, [this] {
        if (edConta->text().trimmed().isEmpty())
            return;
        const std::optional<QString> nome =
            ListasDosCadastros(m_contexto.DM().Conexao()).NomeDaConta(edConta->text().trimmed().toInt());
        if (!nome) {
            MensagemOK(u"Conta não encontrada!"_s);
            edConta->setFocus();
            return;
        }
        edDescricao->setText(*nome);
    });
    connect(edValor, &QLineEdit::editingFinished, this, &TF_CadSocios::edValorExit);
    connect(grdContas, &QTableWidget::cellChanged, this, &TF_CadSocios::grdContasCellChanged);
    connect(btAdicionarDependente, &QPushButton::clicked, this, &TF_CadSocios::btAdicionarDependenteClick);
    connect(btRemoverDependente, &QPushButton::clicked, this, &TF_CadSocios::btRemoverDependenteClick);
    connect(btRemoverConta, &QPushButton::clicked, this, &TF_CadSocios::btRemoverContaClick);
    connect(btNovo, &QPushButton::clicked, this, &TF_CadSocios::LimparTela);
    connect(btSalvar, &QPushButton::clicked, this, &TF_CadSocios::btSalvarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TF_CadSocios::btExcluirClick);
    connect(btGerarFinanciamento, &QPushButton::clicked, this, &TF_CadSocios::btGerarFinanciamentoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btImprimir, &QPushButton::clicked, this, &TF_CadSocios::btImprimirClick);
    // Copies the clicked row into the entry boxes, code included, so that the add button then
    // replaces this row instead of adding another. The grid row serves directly as index in
    // m_socio.dependentes, and a dependant not yet stored has code 0, shown as blank.
    connect(grdDependentes, &QTableWidget::cellClicked, this, [this](int i) {
        if (i < 0 || i >= m_socio.dependentes.size())
            return;
        const DependenteDoSocio &dep = m_socio.dependentes.at(i);
        edDepCodigo->setText(dep.autocod ? QString::number(dep.autocod) : QString());
        edDepNome->setText(dep.nome);
        edDepNascimento->setText(Texto(dep.nascimento));
        Escolher(cbDepRh, dep.fatorrh);
        Escolher(cbDepTipo, dep.tipo);
        Escolher(cbDepSexo, dep.sexo);
    });

    LimparTela();
    resize(980, 640);
}

TF_CadSocios::~TF_CadSocios()
{
    DesligarDoFormulario(this);
}

// Names who is writing: company, user, computer and address. It is put together at each call and
// goes with the save, the deletion and the financing.
AutorDoSocio TF_CadSocios::autor() const
{
    return {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(), NomeDoComputador(), IpLocal()};
}

// Resets the entry boxes of the dependants and the quotas without touching m_socio or the grids.
// The birth date starts at today and the rates at the company's, taken from JURDIA and MULAPV with
// two decimals. The value starts at "0,00", which edValorExit reads as nothing to add.
void TF_CadSocios::limparEntradas()
{
    for (QLineEdit *e : {edDepCodigo, edDepNome, edConta, edDescricao})
        e->clear();
    edDepNascimento->setText(Texto(m_contexto.Relogio().now().date()));
    cbDepRh->setCurrentIndex(0);
    cbDepTipo->setCurrentIndex(0);
    cbDepSexo->setCurrentIndex(0);
    edValor->setText(u"0,00"_s);
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    edJuros->setText(Currency::fromVariant(emp.field(u"JURDIA")).toString(2, false));
    edMulta->setText(Currency::fromVariant(emp.field(u"MULAPV")).toString(2, false));
}

// The full reset, used at opening, by "Novo" and after a deletion. The address lists are filled
// before limparCampos runs, because that method offers the company's state, city and district only
// where the lists hold them.
void TF_CadSocios::LimparTela()
{
    // Opened again, the address lists hold every state, city and district,
    // whatever state or city narrowed them since.
    try {
        Session &s = m_contexto.DM().Conexao();
        for (QComboBox *c : {cbUf, cbCidade, cbBairro}) {
            const QSignalBlocker quieto(c);
            c->clear();
        }
        cbUf->addItems(ListasDosCadastros(s).Ufs());
        cbCidade->addItems(TextosDistintos(s, u"t_cid"_s, u"decid"_s));
        cbBairro->addItems(TextosDistintos(s, u"t_bai"_s, u"debai"_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    limparCampos();
    paginas->setCurrentIndex(0);
    edCodigo->setFocus();
}

// Drops the member held, the removals not yet saved and the contents of the boxes, but leaves page
// and focus alone. That is why edCodigoExit calls this and not LimparTela.
void TF_CadSocios::limparCampos()
{
    lbCodigo->setText(u"Código"_s);
    m_socio = DadosDoSocio{};
    m_dependentesExcluidos.clear();
    m_contasExcluidas.clear();
    // A line edit whose parent is a list is that list's own editor and is skipped. Clearing it
    // would blank the financing plan, which is meant to keep its choice; the address lists get
    // their text further down.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!e->parentWidget() || qobject_cast<QComboBox *>(e->parentWidget()) == nullptr)
            e->clear();
    for (QComboBox *c : {cbTipo, cbEstadoCivil, cbFatorRh})
        c->setCurrentIndex(0);
    // The company's place, where the lists hold it.
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    for (const auto &[caixa, campo] : {std::pair{cbUf, u"ESTEMP"}, std::pair{cbCidade, u"CIDEMP"},
                                       std::pair{cbBairro, u"BAIEMP"}}) {
        const QString lugar = emp.field(campo).toString().trimmed();
        caixa->setEditText(caixa->findText(lugar) >= 0 ? lugar : QString());
    }
    ckAtivo->setChecked(false);
    lbAlteracao->setText(u"__/__/__"_s);
    setWindowTitle(u"Financiamento"_s);
    // Has to follow the clearing above, which would otherwise wipe the defaults it sets.
    limparEntradas();
    mostrarListas();
}

// Redraws both grids from m_socio. Row i shows element i of its list, and the click, edit and
// remove handlers count on that, so a change to either list needs a redraw before the user can act
// on the grid again.
void TF_CadSocios::mostrarListas()
{
    grdDependentes->setRowCount(int(m_socio.dependentes.size()));
    for (int i = 0; i < m_socio.dependentes.size(); ++i) {
        const DependenteDoSocio &d = m_socio.dependentes.at(i);
        const QStringList c{d.nome, Texto(d.nascimento), d.fatorrh, d.sexo, d.tipo};
        for (int k = 0; k < c.size(); ++k)
            grdDependentes->setItem(i, k, new QTableWidgetItem(c.at(k)));
    }
    // setItem makes the table send cellChanged. Unblocked, each quota drawn would come back to
    // grdContasCellChanged as if the user had typed it.
    const QSignalBlocker mostrando(grdContas);
    grdContas->setRowCount(int(m_socio.cotas.size()));
    for (int i = 0; i < m_socio.cotas.size(); ++i) {
        const CotaDoSocio &c = m_socio.cotas.at(i);
        const QStringList v{QString::number(c.codigo), c.descricao, c.valor.toString(2, true)};
        for (int k = 0; k < v.size(); ++k) {
            auto *item = new QTableWidgetItem(v.at(k));
            // The code cell is locked because grdContasCellChanged knows only columns 1 and 2; an
            // edit in column 0 would end with the quota's value written over the code.
            if (k == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdContas->setItem(i, k, item);
        }
    }
}

// Takes an edit made in the quota grid into m_socio, to be stored at the next save. During an
// account search the rows are accounts and not quotas, so the first test turns such changes away
// before the row is used as an index.
void TF_CadSocios::grdContasCellChanged(int linha, int coluna)
{
    if (m_pesquisando || linha < 0 || linha >= m_socio.cotas.size())
        return;
    CotaDoSocio &cota = m_socio.cotas[linha];
    const QString texto = grdContas->item(linha, coluna)->text().trimmed();
    if (coluna == 1) {
        // A description left blank would store a quota without a name; one
        // typed longer than the list holds is cut, as its column is narrow.
        if (!texto.isEmpty())
            cota.descricao = texto.left(TamanhoDaDescricao);
    } else if (coluna == 2) {
        // Points are dropped as thousands separators: "1.234,56" is parsed as "1234,56". The copy
        // is needed because remove() changes the string it is called on. Zero is accepted; a
        // negative amount or a text that does not parse leaves the stored value in place.
        const std::optional<Currency> valor = Currency::parse(QString(texto).remove(u'.'));
        if (valor && !valor->isNegative())
            cota.valor = *valor;
        else
            MensagemOK(u"\rInforme somente números!"_s);
    }
    // The cell shows what the list holds: the value in its format, a
    // refused text put back.
    const QSignalBlocker mostrando(grdContas);
    grdContas->item(linha, coluna)->setText(coluna == 1 ? cota.descricao : cota.valor.toString(2, true));
}

// Lends the quota grid to a search for accounts by the text of the description box. The query runs
// before anything is changed, so an error leaves the quotas on view. The search ends in
// tomarConta, with an account, or in encerrarPesquisa, without one.
void TF_CadSocios::pesquisarContas()
{
    try {
        m_contasAchadas = CadastroDeSocios(m_contexto.DM().Conexao()).ContasPelaDescricao(edDescricao->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Raised before the cells are filled: signals are not blocked here, and grdContasCellChanged
    // would otherwise take the results for edits of the quotas.
    m_pesquisando = true;
    grdContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = m_paletaDaGrade;
    p.setColor(QPalette::Base, QColor(200, 219, 230));
    grdContas->setPalette(p);
    grdContas->clear();
    grdContas->setColumnCount(2);
    grdContas->setHorizontalHeaderLabels({u"codigo"_s, u"descricao"_s});
    grdContas->setRowCount(int(m_contasAchadas.size()));
    for (int i = 0; i < m_contasAchadas.size(); ++i) {
        grdContas->setItem(i, 0, new QTableWidgetItem(QString::number(m_contasAchadas.at(i).first)));
        grdContas->setItem(i, 1, new QTableWidgetItem(m_contasAchadas.at(i).second));
    }
    // Selecting the first row lets Enter take it at once. With nothing found the grid has no row,
    // and tomarConta returns without effect.
    if (!m_contasAchadas.isEmpty())
        grdContas->setCurrentCell(0, 0);
    grdContas->setFocus();
}

void TF_CadSocios::tomarConta()
{
    const int i = grdContas->currentRow();
    if (i < 0 || i >= m_contasAchadas.size())
        return;
    edConta->setText(QString::number(m_contasAchadas.at(i).first));
    edDescricao->setText(m_contasAchadas.at(i).second);
    // The number and name are copied out above before this call, because it empties
    // m_contasAchadas.
    encerrarPesquisa();
    edValor->setFocus();
}

// Gives the grid back to the quotas, with the edit triggers, columns and headings the constructor
// gave it; a change there has to be repeated here. clear() removes the headings along with the
// cells, so they are set again before mostrarListas draws the rows from m_socio.
void TF_CadSocios::encerrarPesquisa()
{
    m_pesquisando = false;
    m_contasAchadas.clear();
    grdContas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    grdContas->setPalette(m_paletaDaGrade);
    grdContas->clear();
    grdContas->setColumnCount(3);
    grdContas->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Total"_s});
    mostrarListas();
}

// Covers what the widgets' own signals do not: leaving a box without typing, a click on the code
// caption, filling a place list on entry, and the F2 and Esc keys. The cases of leaving a box let
// the event go on, so the box still handles its loss of focus; a key or click dealt with here
// returns true and goes no further.
bool TF_CadSocios::eventFilter(QObject *objeto, QEvent *evento)
{
    // A code the lookup put there is not typed, so the box's own signal of
    // an edit left does not come: leaving it loads the member all the same.
    if (evento->type() == QEvent::FocusOut && objeto == edCodigo && edCodigo->property("consultado").toBool()) {
        // The mark goes down before the load, so one choice in the lookup leads to one load from
        // here.
        edCodigo->setProperty("consultado", false);
        edCodigoExit();
    }
    // The registration box left as it was, blank above all, still looks the
    // company up: the box's own signal of an edit left does not come then
    // (after an edit it comes too, and finds the company just loaded).
    if (evento->type() == QEvent::FocusOut && objeto == edRg)
        edRgExit();
    // The caption says how the number typed in the code box is read.
    if (evento->type() == QEvent::MouseButtonPress && objeto == lbCodigo) {
        lbCodigo->setText(lbCodigo->text() == u"Código"_s ? u"Matrícula"_s : u"Código"_s);
        // The number in the box now means something else, so the mark of a finished load and the
        // customer chosen by a lookup are both dropped. The next exit reads the number under the
        // new caption.
        edCodigo->setProperty("carregado", false);
        m_cdcliConsultado = 0;
        return true;
    }
    if (evento->type() == QEvent::FocusIn && (objeto == cbCidade || objeto == cbBairro)) {
        // Filled at this moment so that the list follows the state and city as they stand now. The
        // event is passed on because the box still has to take the focus.
        preencherLocalidades(qobject_cast<QComboBox *>(objeto));
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_F2 && (objeto == edCodigo || objeto == grdContas)) {
        pesquisarSocio();
        return true;
    }
    // Esc is taken only during an account search and from its two widgets. Elsewhere it goes on to
    // the dialog, which Esc closes.
    if (tecla != Qt::Key_Escape || !m_pesquisando || (objeto != edDescricao && objeto != grdContas))
        return QDialog::eventFilter(objeto, evento);
    encerrarPesquisa();
    // The grid goes back to showing quotas, so the focus moves on to the account box; from the
    // description box it stays where it is.
    if (objeto == grdContas)
        edConta->setFocus();
    return true;
}

// Puts the chosen customer in the code box, by registration number if there is one and by code if
// not, and sets the caption to match. Customer 57 with registration 1203 shows 1203 under
// "Matrícula" while m_cdcliConsultado holds 57. Nothing is loaded yet: the mark "consultado"
// leaves that to the moment the focus goes from the box.
void TF_CadSocios::pesquisarSocio()
{
    const QString codigo = ConsultarClienteNaTabela(m_contexto);
    if (codigo.isEmpty())
        return;
    QString matricula;
    try {
        matricula = CadastroDeSocios(m_contexto.DM().Conexao()).Matricula(codigo.toInt());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    lbCodigo->setText(matricula.isEmpty() ? u"Código"_s : u"Matrícula"_s);
    edCodigo->setText(matricula.isEmpty() ? codigo : matricula);
    // These marks can be set after setText without being undone, because setText does not send
    // textEdited, whose handler would clear the chosen customer.
    edCodigo->setProperty("carregado", false);
    m_cdcliConsultado = codigo.toInt();
    edCodigo->setProperty("consultado", true);
    // The code box is on this page, and a widget on a hidden page cannot take the focus straight
    // away.
    paginas->setCurrentIndex(0);
    edCodigo->setFocus();
}

// Loads the member the code box names: the customer a lookup chose, the holder of a registration
// number, or the customer with the typed code.
void TF_CadSocios::edCodigoExit()
{
    const QString t = edCodigo->text().trimmed();
    if (t.isEmpty()) {
        // The screen is cleared where the focus went: a new member is typed
        // on from the code box left blank, on whichever page was chosen.
        limparCampos();
        return;
    }
    // A box left again without being changed must not read the member a second time over edits not
    // yet saved.
    if (edCodigo->property("carregado").toBool())
        return;
    // Set before the load and kept if it fails, so an unknown number is reported once and not at
    // each exit, until something is typed or the caption is clicked.
    edCodigo->setProperty("carregado", true);
    m_dependentesExcluidos.clear();
    m_contasExcluidas.clear();
    // The member the lookup chose is loaded by its code, whatever number
    // its registration holds; a registration number typed is sought as one.
    int cdcli = std::exchange(m_cdcliConsultado, 0);
    if (cdcli <= 0 && lbCodigo->text() == u"Matrícula"_s) {
        cdcli = -1; // a number no member holds: no customer is found
        try {
            if (const auto s = CarteirasDoSocio(m_contexto.DM().Conexao()).PelaMatricula(t))
                cdcli = s->cdcli;
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    // cdcli is still 0 only for a plain code: 12 typed under "Código" comes here as 0 and
    // t.toInt() gives 12. A registration number nobody holds arrives as -1 and is not read as a
    // code.
    CarregarSocio(cdcli != 0 ? cdcli : t.toInt());
}

void TF_CadSocios::edRgExit()
{
    if (cbTipo->currentText() == u"F"_s || edDocumento->text().trimmed().isEmpty())
        return;
    try {
        if (const auto c = CadastroDeSocios(m_contexto.DM().Conexao()).PeloDocumento(edDocumento->text(), edRg->text());
            c && *c != m_socio.cdcli)
            CarregarSocio(*c);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Replaces m_socio and the member's boxes with the member read. A failed read or an unknown code
// returns before anything is changed, so the screen keeps the member it had. gravar also comes
// through here after storing, to show the member as the database now holds it.
void TF_CadSocios::CarregarSocio(int cdcli)
{
    std::optional<DadosDoSocio> s;
    try {
        s = CadastroDeSocios(m_contexto.DM().Conexao()).Carregar(cdcli);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!s) {
        MensagemOK(u"Cliente não encontrado!"_s);
        return;
    }
    m_socio = *s;
    // The box holds the code from here on: the save acts on it.
    lbCodigo->setText(u"Código"_s);
    edCodigo->setText(QString::number(s->cdcli));
    // Filling the box is not typing, and without this mark the next exit would read the same
    // member again.
    edCodigo->setProperty("carregado", true);
    const QList<QPair<QLineEdit *, QString>> textos{
        {edNome, s->nome},           {edDocumento, s->documento},   {edRg, s->rg},
        {edOrgao, s->orgaoEmissor},  {edUfEmissao, s->ufEmissao},  {edEndereco, s->endereco},
        {edNumero, s->numero},       {edCep, s->cep},              {edComplemento, s->complemento},
        {edDdd, s->ddd},             {edFone, s->fone},            {edCelular, s->celular},
        {edEmail, s->email},         {edNacionalidade, s->nacionalidade}, {edNaturalidade, s->naturalidade},
        {edFiliacao, s->filiacao},   {edCnh, s->cnh},              {edClassificacao, s->classificacao},
        {edPlacaNac, s->placaNac},   {edPlacaMun, s->placaMun},    {edNascimento, Texto(s->nascimento)},
        {edAdmissao, Texto(s->admissao)}};
    // setText does not send textEdited, so document and postal code appear as they are stored,
    // without passing through the masks applied while typing.
    for (const auto &[caixa, valor] : textos)
        caixa->setText(valor);
    // A change of type also renames the document and registration captions, through the list's
    // signal.
    Escolher(cbTipo, s->tipocli);
    Escolher(cbEstadoCivil, s->estadoCivil);
    Escolher(cbFatorRh, s->tipoSanguineo);
    cbUf->setEditText(s->uf);
    cbCidade->setEditText(s->cidade);
    cbBairro->setEditText(s->bairro);
    ckAtivo->setChecked(s->ativo);
    lbAlteracao->setText(s->alteracao.isValid() ? s->alteracao.toString(u"dd/MM/yyyy"_s) : u"__/__/__"_s);
    setWindowTitle(u"Financiamento "_s + s->nome);
    mostrarListas();
}

// Puts the entry boxes into m_socio as a new dependant or over the matching one; the database is
// not touched until a save. The name is compared first and the code second, so a stored row that
// was clicked and renamed, say code 8 from "ANA" to "ANA MARIA", still replaces itself.
void TF_CadSocios::btAdicionarDependenteClick()
{
    const QString nome = edDepNome->text().trimmed();
    if (nome.isEmpty())
        return;
    QDate nascimento;
    try {
        nascimento = DataDaCaixa(edDepNascimento, u"Nascimento"_s).value_or(QDate());
    } catch (const Error &e) {
        MensagemDoErro(e);
        edDepNascimento->setFocus();
        return;
    }
    DependenteDoSocio d{edDepCodigo->text().trimmed().toInt(), nome, nascimento, cbDepRh->currentText(),
                        cbDepSexo->currentText(), cbDepTipo->currentText()};
    auto mesmo = std::find_if(m_socio.dependentes.begin(), m_socio.dependentes.end(),
                              [&](const DependenteDoSocio &x) { return x.nome == nome; });
    // Code 0 belongs to every dependant not yet stored, so matching on it would let one new
    // dependant overwrite another.
    if (mesmo == m_socio.dependentes.end() && d.autocod > 0)
        mesmo = std::find_if(m_socio.dependentes.begin(), m_socio.dependentes.end(),
                             [&](const DependenteDoSocio &x) { return x.autocod == d.autocod; });
    if (mesmo != m_socio.dependentes.end()) {
        // A dependant entered again by name, with the code box blank, keeps its stored code, so
        // that the save updates it instead of adding a second one.
        if (d.autocod == 0)
            d.autocod = mesmo->autocod;
        // A value stored that the lists lack shows blank when the row is
        // clicked: left unchosen, the row keeps it.
        for (const auto &[lista, valor, guardado] : {std::tuple{cbDepRh, &d.fatorrh, mesmo->fatorrh},
                                                     std::tuple{cbDepSexo, &d.sexo, mesmo->sexo},
                                                     std::tuple{cbDepTipo, &d.tipo, mesmo->tipo}})
            if (lista->currentIndex() < 0)
                *valor = guardado;
        *mesmo = d;
    } else {
        m_socio.dependentes << d;
    }
    limparEntradas();
    mostrarListas();
}

void TF_CadSocios::btRemoverDependenteClick()
{
    const int i = grdDependentes->currentRow();
    if (i < 0 || i >= m_socio.dependentes.size())
        return;
    if (MensagemSimNaoComTitulo(u"Tem certeza que deseja excluir o dependente selecionado?"_s, u"Confirmação"_s) != 1)
        return;
    // Only a dependant with a code is in the database and needs deleting at the next save; one
    // added since then simply leaves the list. The code is read before removeAt, after which index
    // i belongs to the next row.
    if (m_socio.dependentes.at(i).autocod > 0)
        m_dependentesExcluidos << m_socio.dependentes.at(i).autocod;
    m_socio.dependentes.removeAt(i);
    limparEntradas();
    mostrarListas();
}

// Leaving the value box is the action that adds a quota. It takes an amount that parses and is not
// zero, and a description; otherwise nothing is added and no message is shown. Quotas are matched
// by description, so entering the same one again replaces its account and value.
void TF_CadSocios::edValorExit()
{
    if (edValor->text().trimmed().isEmpty())
        edValor->setText(u"0,00"_s);
    const std::optional<Currency> valor = Currency::parse(edValor->text().trimmed());
    const QString descricao = edDescricao->text().trimmed();
    if (!valor || valor->isZero() || descricao.isEmpty())
        return;
    const CotaDoSocio cota{edConta->text().trimmed().toInt(), descricao, *valor};
    auto mesma = std::find_if(m_socio.cotas.begin(), m_socio.cotas.end(),
                              [&](const CotaDoSocio &c) { return c.descricao == descricao; });
    if (mesma != m_socio.cotas.end())
        *mesma = cota;
    else
        m_socio.cotas << cota;
    // This puts the value back to "0,00" and blanks the description, so another exit signal from
    // the box adds nothing.
    limparEntradas();
    mostrarListas();
}

void TF_CadSocios::btRemoverContaClick()
{
    const int i = grdContas->currentRow();
    if (i < 0 || i >= m_socio.cotas.size())
        return;
    if (MensagemSimNaoComTitulo(u"Tem certeza que deseja excluir a conta selecionada?"_s, u"Confirmação"_s) != 1)
        return;
    // Noted for the next save, which receives the codes of the quotas taken out. It has to be read
    // before the row goes.
    m_contasExcluidas << m_socio.cotas.at(i).codigo;
    m_socio.cotas.removeAt(i);
    limparEntradas();
    mostrarListas();
}

// Stores the screen as one member and answers whether it was stored. The boxes are laid over a
// copy, so a refusal leaves m_socio as it was. The flag is false when the financing itself calls,
// since the question at the end would otherwise start the financing a second time from within.
bool TF_CadSocios::gravar(bool perguntarFinanciamento)
{
    DadosDoSocio s = m_socio;
    const QString codigo = edCodigo->text().trimmed();
    bool numero = true;
    // A blank box means a new member and gives 0 with numero still true. "57" gives 57; "60."
    // gives 0 with numero false, which is how the test below tells it from a blank box.
    s.cdcli = codigo.isEmpty() ? 0 : codigo.toInt(&numero);
    // A member found under "Matrícula" is shown under its code; another
    // number still under that caption is a registration no member holds,
    // not the code of a customer to write the screen over. A box holding no
    // code at all ("60.", "-60", "0") names no one either: it is not the blank
    // box of a new member.
    if ((!codigo.isEmpty() && (!numero || s.cdcli <= 0))
        || (s.cdcli != 0 && s.cdcli != m_socio.cdcli && lbCodigo->text() == u"Matrícula"_s)) {
        MensagemOK(u"Cliente não encontrado!"_s);
        edCodigo->setFocus();
        return false;
    }
    s.ativo = ckAtivo->isChecked();
    s.tipocli = cbTipo->currentText();
    // The counterpart of the list in CarregarSocio: a new text field has to be added to both, or
    // it would be shown and not saved, or saved and not shown. The two dates are left out because
    // they must be checked and can be refused.
    const QList<QPair<QString *, QLineEdit *>> textos{
        {&s.nome, edNome},           {&s.documento, edDocumento},   {&s.rg, edRg},
        {&s.orgaoEmissor, edOrgao},  {&s.ufEmissao, edUfEmissao},  {&s.endereco, edEndereco},
        {&s.numero, edNumero},       {&s.cep, edCep},              {&s.complemento, edComplemento},
        {&s.ddd, edDdd},             {&s.fone, edFone},            {&s.celular, edCelular},
        {&s.email, edEmail},         {&s.nacionalidade, edNacionalidade}, {&s.naturalidade, edNaturalidade},
        {&s.filiacao, edFiliacao},   {&s.cnh, edCnh},              {&s.classificacao, edClassificacao},
        {&s.placaNac, edPlacaNac},   {&s.placaMun, edPlacaMun}};
    for (const auto &[campo, caixa] : textos)
        *campo = caixa->text();
    s.uf = cbUf->currentText();
    s.cidade = cbCidade->currentText();
    s.bairro = cbBairro->currentText();
    // A civil status or blood type stored that the lists lack shows blank:
    // left unchosen, the member keeps it instead of losing it to the save.
    s.estadoCivil = cbEstadoCivil->currentIndex() >= 0 ? cbEstadoCivil->currentText() : m_socio.estadoCivil;
    s.tipoSanguineo = cbFatorRh->currentIndex() >= 0 ? cbFatorRh->currentText() : m_socio.tipoSanguineo;
    // A date typed that is no date is said where it was typed, not stored
    // blank with the rest of the member.
    for (const auto &[data, caixa, nome] : {std::tuple{&s.nascimento, edNascimento, u"Data de Nascimento"_s},
                                            std::tuple{&s.admissao, edAdmissao, u"Data de Admissão"_s}}) {
        try {
            *data = DataDaCaixa(caixa, nome).value_or(QDate());
        } catch (const Error &e) {
            MensagemDoErro(e);
            paginas->setCurrentIndex(0);
            caixa->setFocus();
            return false;
        }
    }
    // An "S" in this configuration field is what turns on the flag handed to Gravar.
    const bool validar = m_contexto.ConfigAtual().field(u"VALCADCLI").toString().trimmed() == u"S"_s;
    try {
        const int cdcli = CadastroDeSocios(m_contexto.DM().Conexao())
                              .Gravar(s, m_dependentesExcluidos, m_contasExcluidas, validar, autor(),
                                      m_contexto.Relogio().now());
        // Cleared only once Gravar has returned. If it throws, the removals are still noted and go
        // with the next attempt.
        m_dependentesExcluidos.clear();
        m_contasExcluidas.clear();
        CarregarSocio(cdcli);
    } catch (const ErroNoCampo &e) {
        // The field is named by a widget's object name, so a name given in the constructor cannot
        // be changed without changing the checks that refer to it.
        MensagemDoErro(e);
        // The refusal goes to the field it names, on the member's page.
        if (auto *campo = findChild<QWidget *>(e.campo())) {
            paginas->setCurrentIndex(0);
            campo->setFocus();
        }
        return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    MensagemOK(u"Sócio cadastrado com sucesso!"_s);
    // CarregarSocio has just read the member back, so the quotas asked about here are the ones in
    // the database.
    if (perguntarFinanciamento && !m_socio.cotas.isEmpty()
        && MensagemSimNao(u"Deseja Lançar o Contas a Receber do Cliente?"_s) == 1)
        btGerarFinanciamentoClick();
    return true;
}

void TF_CadSocios::btSalvarClick()
{
    gravar(true);
}

// The check shared by delete, financing, financial record and print. With member 57 loaded and 99
// typed but not found, the box says 99 while m_socio.cdcli is 57: the answer is no, and the
// buttons do not act on 57 by surprise.
bool TF_CadSocios::socioNaCaixa()
{
    // The member the buttons act on is the one loaded while the box still
    // holds its code; a number left there after a refused lookup names no
    // one, though the page still shows the member read before.
    // The caption clicked over it without typing changes nothing: the page
    // and the box still name the member the save writes to.
    if (m_socio.cdcli > 0 && edCodigo->text().trimmed() == QString::number(m_socio.cdcli))
        return true;
    MensagemOK(u"Cliente não encontrado!"_s);
    edCodigo->setFocus();
    return false;
}

void TF_CadSocios::btExcluirClick()
{
    // Tested in this order so that the question comes up only for a member who is loaded and named
    // in the box. With nobody loaded the method ends without a message.
    if (m_socio.cdcli <= 0 || !socioNaCaixa() || MensagemSimNao(u"Deseja excluir este cliente?"_s) != 1)
        return;
    try {
        CadastroDeSocios(m_contexto.DM().Conexao()).Excluir(m_socio.cdcli, autor(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MostraMensagem(u"Cliente excluído com sucesso!"_s);
    // Empties the screen too, so the deleted member is not left there to be saved again.
    LimparTela();
}

// Turns the quotas into instalments: confirmation, a save if one is needed, the dialog for number
// and first due date, then Financiar. Giving up at a step ends it there, but a save already made
// stays.
void TF_CadSocios::btGerarFinanciamentoClick()
{
    // A member not yet stored has no code for the box to match and skips that check; the save
    // below gives it one. A member already loaded must still be the one in the box.
    if (m_socio.cotas.isEmpty() || (m_socio.cdcli > 0 && !socioNaCaixa())
        || MensagemSimNao(u"Gerar novo financiamento para este cliente?"_s) != 1)
        return;
    // The quotas are stored first, so the titles and the list agree.
    if (m_socio.cdcli <= 0 || !m_dependentesExcluidos.isEmpty() || !m_contasExcluidas.isEmpty()) {
        if (!gravar(false))
            return;
    }
    // Read once, so the dialog's earliest date and the day given to Financiar are the same even if
    // midnight passes while the dialog is open.
    const QDate hoje = m_contexto.Relogio().now().date();
    TF_PrimeiroVenc dialogo(hoje, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    PlanoDoFinanciamento p;
    p.plano = cbPlano->currentText();
    const QStringList planos{u"Diário"_s, u"Semanal"_s, u"Mensal"_s, u"Anual"_s};
    // Runs in step with planos: "Mensal" is at index 2, hence 30 days. A plan typed by hand that
    // is not in the list gives index -1 and a period of 0.
    const int dias[] = {1, 7, 30, 365};
    const int i = int(planos.indexOf(p.plano));
    p.periodo = i >= 0 ? dias[i] : 0;
    // text() returns a copy, so dropping the points does not alter the box: "1.234,5" is parsed as
    // "1234,5". A rate that cannot be read counts as zero.
    p.juros = Currency::parse(edJuros->text().remove(u'.')).value_or(Currency());
    p.multa = Currency::parse(edMulta->text().remove(u'.')).value_or(Currency());
    // The session's own rates travel beside the typed ones in separate fields; neither replaces
    // the other here.
    p.jurosDaEmpresa = m_contexto.Sessao().jurosemp;
    p.multaDaEmpresa = m_contexto.Sessao().multaemp;
    p.jurosNasParcelas = ckJurosNasParcelas->isChecked();
    p.jurosPorPeriodo = ckJurosPorPeriodo->isChecked();
    p.multaPorPeriodo = ckMultaPorPeriodo->isChecked();
    p.contrato = ckContrato->isChecked();
    p.parcelas = dialogo.spParcelas->value();
    p.primeiroVencimento = dialogo.dtVencimento->date();
    const TT_CONFIG &c = m_contexto.ConfigAtual();
    p.vendedor = c.field(u"VENDPDV").toInt();
    p.portador = c.field(u"CODCAUTELA").toInt();
    p.cdtpg = c.field(u"CODDIN").toInt();
    try {
        CadastroDeSocios cadastro(m_contexto.DM().Conexao());
        // The question is passed in as a function: Financiar decides when to ask it, and this
        // screen shows it. Only a yes returns true.
        cadastro.Financiar(
            m_socio, p, autor(), hoje,
            [](const ParcelaDoFinanciamento &) {
                return MensagemSimNaoComTitulo(
                           u"Atenção: Já Existe um Título  Com esse valor e vencimento para esse cliente.  "
                           "Deseja Lançar o Título no Contas a Receber do Cliente, mesmo assim?"_s,
                           u"Confirmação"_s)
                       == 1;
            },
            m_dependentesExcluidos, m_contasExcluidas);
        // Reached only when Financiar has not thrown; after an error both lists are left as they
        // are.
        m_dependentesExcluidos.clear();
        m_contasExcluidas.clear();
        // The lists as stored: dependants just inserted get their codes, so
        // a later save updates them instead of adding them again.
        if (const std::optional<DadosDoSocio> gravado = cadastro.Carregar(m_socio.cdcli)) {
            // Only the two lists are taken, not the whole member through CarregarSocio, so what
            // was typed in the member's boxes and not yet saved stays on the screen.
            m_socio.dependentes = gravado->dependentes;
            m_socio.cotas = gravado->cotas;
        }
        mostrarListas();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MostraMensagem(u"Processamento concluído com sucesso.!!!"_s);
    for (QLineEdit *e : {edConta, edDescricao, edValor})
        e->clear();
}

// Narrows the city list to the state, or the district list to the city, when the box is entered. A
// city box with no state chosen keeps the list it has. The query comes before the list is cleared,
// so an error leaves the old names in place.
void TF_CadSocios::preencherLocalidades(QComboBox *caixa)
{
    const QString uf = cbUf->currentText().trimmed();
    if (caixa == cbCidade && uf.isEmpty())
        return;
    QStringList nomes;
    try {
        CadastroDeSocios c(m_contexto.DM().Conexao());
        nomes = caixa == cbCidade ? c.CidadesDoEstado(uf) : c.BairrosDaCidade(uf, cbCidade->currentText().trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // What was typed stays in the box.
    const QString texto = caixa->currentText();
    const QSignalBlocker quieto(caixa);
    caixa->clear();
    caixa->addItems(nomes);
    // Needed after the refill, because the first name added to an emptied editable list becomes
    // its text.
    caixa->setEditText(texto);
}

// Opens the member's financial record, created by its registered name, so this form does not
// depend on its class. The pointer owns the window and destroys it on return.
void TF_CadSocios::btFinanceiroClick()
{
    if (!socioNaCaixa())
        return;
    std::unique_ptr<QWidget> ficha(m_contexto.Telas().criar(u"TF_FichaFinanc"_s, m_contexto, this));
    if (!ficha) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Ficha Financeira do Cliente"_s));
        return;
    }
    // The member's code goes along as a dynamic property, in text form, because only a plain
    // QWidget is known here. It is set before exec(), which does not return until the window is
    // closed.
    ficha->setProperty("cliente", QString::number(m_socio.cdcli));
    if (auto *d = qobject_cast<QDialog *>(ficha.get()))
        d->exec();
}

// Fills street, district, city and state from the postal code in upper case; number and complement
// stay as typed. If no address comes back, the boxes are not touched. The places go in as text, so
// they need not be in the lists.
void TF_CadSocios::btConsultarCepClick()
{
    std::optional<TEnderecoDoCep> e;
    try {
        e = BuscarEnderecoDoCep(m_contexto.DM(), edCep);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    if (!e)
        return;
    edEndereco->setText(e->logradouro.trimmed().toUpper());
    cbBairro->setEditText(e->bairro.trimmed().toUpper());
    cbCidade->setEditText(e->cidade.trimmed().toUpper());
    cbUf->setEditText(e->uf.trimmed().toUpper());
}

// Fills the boxes with a company's public data; nothing is stored until a save. The answer is left
// in rotinas->Pessoa and is read only after the search has returned true, so a failed search
// changes no box.
void TF_CadSocios::ConsultarCNPJ()
{
    if (cbTipo->currentText().trimmed() != u"J"_s) {
        MensagemOK(u"Não é possível buscar informações de pessoas físicas!"_s);
        return;
    }
    const std::shared_ptr<shell::TDMRotinas> rotinas = shell::DMRotinas(m_contexto);
    if (!BuscarPessoaPeloCnpj(*rotinas, TextFold::digitsOnly(edDocumento->text())))
        return;
    // A reference into rotinas, which has to stay alive while the boxes below are filled.
    const shell::TPessoa &p = rotinas->Pessoa;
    // The trade name is preferred; when it is blank the legal name is used.
    edNome->setText((p.fantasia.trimmed().isEmpty() ? p.razao : p.fantasia).trimmed().toUpper());
    edEndereco->setText(p.logradouro.trimmed().toUpper());
    edNumero->setText(p.numero.trimmed().toUpper());
    cbBairro->setEditText(p.bairro.trimmed().toUpper());
    cbCidade->setEditText(p.municipio.trimmed().toUpper());
    cbUf->setEditText(p.uf.trimmed().toUpper());
    edEmail->setText(p.email.trimmed().toUpper());
    // Set by code and not typed, the postal code shows its digits without a hyphen until somebody
    // edits it.
    edCep->setText(TextFold::digitsOnly(p.cep));
    edDdd->setText(p.ddd);
    edFone->setText(p.telefone);
}

// Prints the member's card. The member is fetched again by code, so the card shows what is stored
// and not edits still waiting on the screen.
void TF_CadSocios::btImprimirClick()
{
    if (m_socio.cdcli <= 0 || !socioNaCaixa())
        return;
    try {
        const auto socio = CarteirasDoSocio(m_contexto.DM().Conexao()).PeloCodigo(m_socio.cdcli);
        if (!socio)
            return;
        // With the tick set an empty path is passed and no picture is named; without it, the
        // picture comes from the program's own folder.
        const QString fundo = ckSemFundo->isChecked() ? QString() : VendrixHome::file(u"Imagens/FichaSocios.jpg"_s);
        m_contexto.Dialogos().Visualizar(CarteirasDoSocio::Ficha(*socio, ckRetrato->isChecked(), fundo),
                                         u"Ficha do Sócio"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
