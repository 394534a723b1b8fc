/*
 * Edits a customer on two tabs of fields and the customer's eyeglass prescriptions on a third. The
 * text boxes are built from the Campo tables and kept in campos by column name, so mostrar and
 * dadosDaTela loop over the same map to fill and to read them. m_dados keeps the whole loaded
 * record, including columns with no box, and m_cdcli its key, 0 when none is loaded. Grid rows
 * match m_receitas by index, and m_receitaAtual is the key that SalvarClick passes on.
 */
#include "registers/forms/TFr_Incli.h"

#include "core/ui/AberturaDaJanela.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/Tf_cep.h"
#include "registers/auxiliary/ListasDosCadastros.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// One text box of a tab. coluna is at once the key in campos, the column of the record and the
// name given to the box, so it must match the record's column exactly.
struct Campo
{
    const char *coluna;
    const char16_t *rotulo;
    int tamanho;
};

// The order here is the order on the form. The constructor compares some of these column names to
// add buttons, labels and the UF box, so a renamed column has to be changed there too. The 10 of
// NASCTOCLI fits a date as dd/MM/yyyy.
const Campo DadosPrincipais[] = {
    {"DECLI", u"Nome", 60},          {"SEGCLI", u"Grupo", 9},         {"PROFISSAO", u"Profissão", 60},
    {"ENDCLI", u"Endereço", 60},     {"NUMCLI", u"Número", 10},       {"COMPCLI", u"Complemento", 60},
    {"CODCIDCLI", u"Cidade", 9},     {"CODBAICLI", u"Bairro", 9},     {"CEPCLI", u"CEP", 8},
    {"CONTATO", u"Contato", 50},     {"DDDCLI", u"DDD", 3},           {"FONECLI", u"Fones", 20},
    {"FONE2", u"Fone 2", 20},        {"FONE3", u"Fone 3", 20},        {"FAXCLI", u"Fax", 20},
    {"CELCLI", u"Celular", 20},      {"CNPJ_CPFCLI", u"CNPJ / CPF", 14}, {"INSC_RGCLI", u"Insc. Est./RG", 20},
    {"INSCMUN", u"Insc. Mun.", 20},  {"EMAILCLI", u"Email", 60},      {"TIPOCLI", u"Tipo (J/F)", 1},
    {"PREFCLI", u"Próximo de", 70},  {"NASCTOCLI", u"Nascimento", 10}, {"CONV", u"Convênio", 9},
};
// These boxes go into the same campos map as DadosPrincipais, so a column may stand in only one of
// the two tables.
const Campo Complemento[] = {
    {"EMP_TRABALHA", u"Emp. que Trabalha", 60}, {"END_EMPRE", u"Endereço", 60},   {"BAI_EMPRE", u"Bairro", 30},
    {"FONE_EMPRE", u"Fone", 20},                {"RAMAL_EMPRE", u"Ramal", 10},    {"TEMP_SERV", u"Tempo Serviço", 6},
    {"RENDA_EMPRE", u"Renda Mensal", 14},       {"OUTRA_RENDA", u"Outras Rendas", 14}, {"TEMPO", u"Tempo Moradia", 6},
    {"CONJUGE", u"Esposo(a)", 60},              {"EMPRE_CONJ", u"Emp. que Trabalha", 60},
    {"END_EMP_CONJ", u"Endereço", 60},          {"BAI_EMP_CONJ", u"Bairro", 30}, {"FON_EMP_CONJ", u"Fone", 20},
    {"RAM_EMP_CONJ", u"Ramal", 10},             {"TEMP_SER_CONJ", u"Tempo Serviço", 6}, {"PAI", u"Pai", 60},
    {"MAE", u"Mãe", 60},                        {"NOME_PAREN", u"Nome Parente", 60}, {"NOME_AMIGO", u"Nome Amigo", 60},
};
// Columns that hold an integer code. Their boxes take digits only, refresh the names beside them
// when left, and are saved as a number, or as null when empty.
const char *const Codigos[] = {"SEGCLI", "CODCIDCLI", "CODBAICLI", "CONV"};
// cbUf is filled from this list in this order, and mostrar uses the position found here as the
// index in the box, so the two must stay the same.
const QStringList Ufs = u"AC AM AP AL BA CE DF ES GO PA PE PR RR RO RN RJ RS SP SC SE MT MG TO GU"_s.split(u' ');

// The name of a code typed in a field; "..." when it is not a number or no row has it.
QString nomeDe(const QString &codigo, const std::function<std::optional<QString>(qint64)> &nome)
{
    bool ok = false;
    // toInt fails on an empty text, on letters and on a number too large for int, and nome is then
    // not called. "12" asks for the name of 12, while "12a" gives "..." without a query.
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        return u"..."_s;
    return nome(n).value_or(u"..."_s);
}

// An empty or unreadable box counts as a default Currency, with no message to the user.
Currency lerValor(const QLineEdit *e)
{
    const std::optional<Currency> c = Currency::parse(e->text().trimmed());
    return c ? *c : Currency();
}

} // namespace

QLineEdit *TFr_Incli::caixa(QWidget *pagina, const char *coluna, int tamanho)
{
    QLineEdit *e = CaixaDoCadastro(pagina, coluna, tamanho);
    m_teclas->Avancar(e);
    return e;
}

TFr_Incli::TFr_Incli(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Fr_Incli"_s);
    setWindowTitle(u".:: Cadastro de Clientes"_s);
    // Must exist before the first call to caixa, which registers each new box with it.
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    paginas->setObjectName(u"paginas"_s);
    raiz->addWidget(paginas);

    // "Dados Principais".
    auto *p1 = new QWidget(paginas);
    auto *f1 = new QFormLayout(p1);
    // The search buttons beside the code boxes run the same lookups as F2.
    QHash<QLineEdit *, QPushButton *> buscas;
    const auto comBusca = [&buscas](QWidget *dono, QHBoxLayout *h, QLineEdit *e, const char *nome) {
        auto *b = new QPushButton(u"F2"_s, dono);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(u"Pesquisar F2"_s);
        b->setAutoDefault(false);
        // A click on the button leaves the focus where it is, so it does not by itself end the
        // edit of a box, and Tab goes from box to box.
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        buscas.insert(e, b);
    };
    Edit1 = caixa(p1, "Edit1", 9);
    m_teclas->SomenteNumeros(Edit1);
    {
        auto *linha = new QWidget(p1);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Edit1);
        comBusca(linha, h, Edit1, "btBuscaCliente");
        h->addStretch(1);
        f1->addRow(u"Código"_s, linha);
    }
    for (const Campo &c : DadosPrincipais) {
        QLineEdit *e = caixa(p1, c.coluna, c.tamanho);
        campos.insert(QString::fromLatin1(c.coluna), e);
        QWidget *linha = e;
        // These five columns get a row widget instead of the bare box: CEPCLI with its address
        // search, the four codes with an F2 button and a label for the name.
        if (QByteArray(c.coluna) == "CEPCLI" || QByteArray(c.coluna) == "SEGCLI" || QByteArray(c.coluna) == "CODCIDCLI"
            || QByteArray(c.coluna) == "CODBAICLI" || QByteArray(c.coluna) == "CONV") {
            linha = new QWidget(p1);
            auto *h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(e);
            if (QByteArray(c.coluna) == "CEPCLI") {
                btCep = new QPushButton(u"Buscar CEP"_s, linha);
                btCep->setObjectName(u"btCep"_s);
                btCep->setAutoDefault(false);
                h->addWidget(btCep);
            } else {
                comBusca(linha, h, e, QByteArray(c.coluna) == "SEGCLI"      ? "btBuscaGrupo"
                                      : QByteArray(c.coluna) == "CODCIDCLI" ? "btBuscaCidade"
                                      : QByteArray(c.coluna) == "CODBAICLI" ? "btBuscaBairro"
                                                                            : "btBuscaConvenio");
                // The label starts as "...", the same text nomeDe gives for an unknown code. The
                // conditional below picks which member pointer receives it, so atualizarRotulos
                // can reach it later.
                auto *l = new QLabel(u"..."_s, linha);
                h->addWidget(l, 1);
                (QByteArray(c.coluna) == "SEGCLI"      ? lbGrupo
                 : QByteArray(c.coluna) == "CODCIDCLI" ? lbCidade
                 : QByteArray(c.coluna) == "CODBAICLI" ? lbBairro
                                                       : lbConvenio) = l;
            }
        }
        f1->addRow(QString::fromUtf16(c.rotulo), linha);
        if (QByteArray(c.coluna) == "CODCIDCLI") {
            cbUf = new QComboBox(p1);
            cbUf->setObjectName(u"cbUf"_s);
            cbUf->addItems(Ufs);
            f1->addRow(u"UF"_s, cbUf);
        }
    }
    for (const char *c : Codigos)
        m_teclas->SomenteNumeros(campos.value(QString::fromLatin1(c)));
    m_teclas->SomenteNumeros(campos.value(u"CNPJ_CPFCLI"_s));
    paginas->addTab(p1, u"Dados Principais"_s);

    // "Complemento".
    auto *p2 = new QWidget(paginas);
    auto *f2 = new QFormLayout(p2);
    for (const Campo &c : Complemento) {
        QLineEdit *e = caixa(p2, c.coluna, c.tamanho);
        campos.insert(QString::fromLatin1(c.coluna), e);
        f2->addRow(QString::fromUtf16(c.rotulo), e);
        // The two combo boxes follow this row. They are not in campos, so mostrar and dadosDaTela
        // have to treat them, like cbUf, one by one.
        if (QByteArray(c.coluna) == "OUTRA_RENDA") {
            cbEstadoCivil = new QComboBox(p2);
            cbEstadoCivil->setObjectName(u"cbEstadoCivil"_s);
            cbEstadoCivil->addItems({u"SOLTEIRO"_s, u"CASADO"_s, u"VIÚVO"_s, u"DESQUITADO"_s, u"DIVORCIADO"_s, u"OUTROS"_s});
            f2->addRow(u"Est. Cívil"_s, cbEstadoCivil);
            cbCasaPropria = new QComboBox(p2);
            cbCasaPropria->setObjectName(u"cbCasaPropria"_s);
            cbCasaPropria->addItems({u"SIM"_s, u"NÃO"_s});
            f2->addRow(u"Casa Própria"_s, cbCasaPropria);
        }
    }
    paginas->addTab(p2, u"Complemento"_s);

    // "Receitas".
    auto *p3 = new QWidget(paginas);
    auto *v3 = new QVBoxLayout(p3);
    auto *topo = new QHBoxLayout;
    v3->addLayout(topo);
    lbClienteDaReceita = new QLabel(p3);
    lbClienteDaReceita->setObjectName(u"lbClienteDaReceita"_s);
    topo->addWidget(lbClienteDaReceita, 1);
    topo->addWidget(new QLabel(u"Receita No."_s, p3));
    Edit2 = caixa(p3, "Edit2", 9);
    topo->addWidget(Edit2);
    gradeReceitas = GradeDoCadastro(p3, "gradeReceitas", {u"Nº"_s, u"Data"_s, u"Hora"_s, u"Loja"_s, u"Doutor"_s, u"Pedido"_s});
    v3->addWidget(gradeReceitas);
    auto *g = new QGridLayout;
    v3->addLayout(g);
    const char16_t *const medidas[] = {u"Esférico", u"Cilíndrico", u"Eixo", u"DNP", u"Altura"};
    for (int i = 0; i < 5; ++i)
        g->addWidget(new QLabel(QString::fromUtf16(medidas[i]), p3), 0, i + 1);
    // The list must give at least 20 names, five for each row of the grid in the order of the
    // headings. Row 2 (Perto O D), column 1 (Cilíndrico) takes the name at 2 * 5 + 1 = 11.
    const QStringList &refracao = ColunasDaRefracao();
    const char16_t *const linhas[] = {u"Longe O D", u"Longe O E", u"Perto O D", u"Perto O E"};
    for (int l = 0; l < 4; ++l) {
        g->addWidget(new QLabel(QString::fromUtf16(linhas[l]), p3), l + 1, 0);
        for (int i = 0; i < 5; ++i) {
            const QString col = refracao[l * 5 + i];
            QLineEdit *e = caixa(p3, col.toLatin1().constData(), 10);
            receita.insert(col, e);
            g->addWidget(e, l + 1, i + 1);
        }
    }
    auto *f3 = new QFormLayout;
    v3->addLayout(f3);
    // These boxes share the receita map with the 20 measures, but mostrarReceita and SalvarClick
    // handle them by name, because they are separate members of Receita.
    for (const auto &[col, rotulo] : {std::pair{"ADIC", u"Adição O D"_s}, std::pair{"ADICESQ", u"Adição O E"_s},
                                      std::pair{"NUMLOJA", u"Loja"_s}, std::pair{"DOUTOR", u"Doutor"_s},
                                      std::pair{"OBS", u"Observação"_s}}) {
        QLineEdit *e = caixa(p3, col, QByteArray(col) == "OBS" ? 500 : QByteArray(col) == "DOUTOR" ? 100 : 10);
        receita.insert(QString::fromLatin1(col), e);
        f3->addRow(rotulo, e);
    }
    EmMaiusculas(receita.value(u"OBS"_s));
    m_teclas->SomenteNumeros(receita.value(u"NUMLOJA"_s));
    auto *b3 = new QHBoxLayout;
    v3->addLayout(b3);
    btNovo = BotaoDaBarra(p3, b3, "btNovo", u"Novo"_s);
    btCancela = BotaoDaBarra(p3, b3, "btCancela", u"Cancelar"_s);
    btRecarregar = BotaoDaBarra(p3, b3, "btRecarregar", u"Recarregar"_s);
    btSalvar = BotaoDaBarra(p3, b3, "btSalvar", u"Salvar"_s);
    btFicha = BotaoDaBarra(p3, b3, "btFicha", u"Ficha"_s);
    btReceita = BotaoDaBarra(p3, b3, "btReceita", u"Receita"_s);
    paginas->addTab(p3, u"Receitas"_s);

    auto *rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    lbNome = new QLabel(this);
    lbNome->setObjectName(u"lbNome"_s);
    rodape->addWidget(lbNome, 1);
    btGravar = BotaoDaBarra(this, rodape, "btGravar", u"Gravar"_s);
    btCancelar = BotaoDaBarra(this, rodape, "btCancelar", u"Cancelar"_s);

    // Look-ups and labels.
    const auto consulta = [this, &buscas](const char *coluna, const QString &tabela, const QStringList &cols,
                                          const QStringList &titulos, const QString &retorno, bool filtrarCidade) {
        QLineEdit *e = coluna ? campos.value(QString::fromLatin1(coluna)) : Edit1;
        // Captures by value because it outlives the constructor call that makes it. The filters
        // are built at each press, so the neighbourhood search follows the city typed at that
        // moment; an empty city gives the filter CODCID = 0.
        const auto buscar = [=, this] {
            QList<shell::FiltroDaConsulta> filtros;
            if (filtrarCidade)
                filtros << shell::FiltroDaConsulta{u"CODCID"_s, shell::FiltroDaConsulta::Operador::Igual,
                                                   campos.value(u"CODCIDCLI"_s)->text().trimmed().toInt()};
            // True only for CONV: the customer search reads the same table but passes no coluna,
            // so it is not filtered.
            if (tabela == u"t_cli" && coluna)
                // The agreement is a company, active.
                filtros << shell::FiltroDaConsulta{u"tipocli"_s, shell::FiltroDaConsulta::Operador::Diferente, u"F"_s}
                        << shell::FiltroDaConsulta{u"ativocli"_s, shell::FiltroDaConsulta::Operador::Diferente, u"N"_s};
            const QString v = ConsultarCodigoNaTabela(m_contexto, tabela, cols, titulos, retorno, filtros);
            // An empty result means nothing was chosen and the box keeps its text. setText does
            // not emit editingFinished, so the choice alone neither loads a customer nor refreshes
            // the names.
            if (!v.isEmpty()) {
                e->setText(v);
                e->setFocus();
            }
        };
        m_teclas->AoF2(e, buscar);
        if (QPushButton *b = buscas.value(e))
            connect(b, &QPushButton::clicked, this, buscar);
    };
    consulta(nullptr, u"t_cli"_s,
             {u"Decli"_s, u"FantCli"_s, u"cnpj_cpfcli"_s, u"Endcli"_s, u"Baicli"_s, u"Cidcli"_s, u"cdcli"_s},
             {u"Cliente"_s, u"Apelido"_s, u"CPF/CNPJ"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"Código"_s},
             u"cdcli"_s, false);
    consulta("SEGCLI", u"t_gruc"_s, {u"grc_nom"_s, u"grc_cod"_s}, {u"Descrição"_s, u"Código"_s}, u"grc_cod"_s, false);
    consulta("CODCIDCLI", u"t_cid"_s, {u"decid"_s, u"autocod"_s}, {u"Descrição"_s, u"Código"_s}, u"autocod"_s, false);
    consulta("CODBAICLI", u"t_bai"_s, {u"debai"_s, u"autocod"_s}, {u"Descrição"_s, u"Código"_s}, u"autocod"_s, true);
    consulta("CONV", u"t_cli"_s,
             {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"numcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s,
              u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s},
             {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Nr."_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
              u"IE/RG"_s, u"Código"_s},
             u"cdcli"_s, false);
    for (const char *c : Codigos)
        connect(campos.value(QString::fromLatin1(c)), &QLineEdit::editingFinished, this, &TFr_Incli::atualizarRotulos);
    connect(Edit1, &QLineEdit::editingFinished, this, &TFr_Incli::CarregarCliente);
    connect(campos.value(u"CNPJ_CPFCLI"_s), &QLineEdit::editingFinished, this, &TFr_Incli::conferirDocumento);
    connect(btCep, &QPushButton::clicked, this, &TFr_Incli::BuscarCep);
    connect(btGravar, &QPushButton::clicked, this, &TFr_Incli::GravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Prescriptions need a stored customer, so leaving the first tab with a new one offers to save
    // it. Declining does not bring the first tab back; NovoClick and SalvarClick refuse on their
    // own. If the save sends the user back to the first tab, this runs again with i = 0 and does
    // not ask twice.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i > 0 && novo()
            && MensagemSimNao(u"Você precisa salvar os dados do cliente, antes de mudar de página, confirma?"_s) == 1)
            GravarClick();
        const QString nome = campos.value(u"DECLI"_s)->text();
        lbNome->setText(nome);
        lbClienteDaReceita->setText(nome);
    });
    // Each eye has its own addition: when it is left, the near sphere is worked out again from the
    // far sphere of the same eye. A change to the far sphere alone does not do this.
    connect(receita.value(u"ADIC"_s), &QLineEdit::editingFinished, this,
            [this] { esferaDePerto("ESFE_LOD", "ADIC", "ESFE_POD"); });
    connect(receita.value(u"ADICESQ"_s), &QLineEdit::editingFinished, this,
            [this] { esferaDePerto("ESFE_LOE", "ADICESQ", "ESFE_POE"); });
    connect(gradeReceitas, &QTableWidget::currentCellChanged, this, [this](int linha) { mostrarReceita(linha); });
    // Leaving the box filters the grid by prescription number; an empty box, a new customer or a
    // text that is no number brings the unfiltered list back.
    connect(Edit2, &QLineEdit::editingFinished, this, [this] {
        const QString t = Edit2->text().trimmed();
        if (t.isEmpty() || novo()) {
            listarReceitas();
            return;
        }
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok) {
            MensagemOK(u"Digite apenas números!"_s);
            listarReceitas();
            Edit2->setFocus();
            return;
        }
        listarReceitas(n);
        if (m_receitas.isEmpty())
            MensagemOK(u"Receita não existente ou cadastrada para outro Cliente!"_s);
    });
    connect(btNovo, &QPushButton::clicked, this, &TFr_Incli::NovoClick);
    connect(btSalvar, &QPushButton::clicked, this, &TFr_Incli::SalvarClick);
    // Listing again is what cancels: mostrarReceita fills the boxes from the stored rows and what
    // was typed is lost.
    connect(btCancela, &QPushButton::clicked, this, [this] { listarReceitas(); });
    connect(btRecarregar, &QPushButton::clicked, this, [this] {
        listarReceitas();
        lbClienteDaReceita->setText(campos.value(u"DECLI"_s)->text());
    });
    connect(btFicha, &QPushButton::clicked, this, &TFr_Incli::FichaClick);
    connect(btReceita, &QPushButton::clicked, this, &TFr_Incli::ReceitaClick);
}

TFr_Incli::~TFr_Incli()
{
    DesligarDoFormulario(this);
}

void TFr_Incli::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    Edit2->clear();
    {
        // Blocked so that the tab handler does not run, and copy the previous customer's name,
        // before the blank form is shown.
        const QSignalBlocker b(paginas);
        paginas->setCurrentIndex(0);
    }
    const bool principais = m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s);
    // Without this right only the first tab can be opened, so neither the complement nor the
    // prescriptions can be reached.
    paginas->setTabEnabled(1, principais);
    paginas->setTabEnabled(2, principais);
    // A new record starts as a person (F) and active (S). With no CDCLI in it, mostrar sets
    // m_cdcli to 0 and leaves the text of Edit1 alone.
    mostrar({{u"TIPOCLI"_s, u"F"_s}, {u"ATIVOCLI"_s, u"S"_s}});
    Edit1->setFocus();
}

// The code as typed, which may differ from m_cdcli until CarregarCliente has run; 0 for an empty
// or unreadable text.
int TFr_Incli::codigo() const
{
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TFr_Incli::CarregarCliente()
{
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty()) {
        // Clearing the code of a loaded customer starts a blank record. If the form is already on
        // a new one, nothing is done, so the fields typed so far are kept.
        if (!novo())
            mostrar({{u"TIPOCLI"_s, u"F"_s}, {u"ATIVOCLI"_s, u"S"_s}});
        return;
    }
    if (codigo() <= 0) {
        MensagemOK(u"Corrija o Código digitado!"_s);
        Edit1->setFocus();
        return;
    }
    // Leaving Edit1 without changing the code must not read the record again, as that would
    // overwrite edits not yet saved.
    if (codigo() == m_cdcli)
        return;
    try {
        const auto d = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).TodosOsDadosDoCliente(codigo());
        // When no customer has the code, mostrar is not called, so the one loaded before stays on
        // the form and in m_cdcli.
        if (!d) {
            MensagemOK(u"Cliente Não Encontrado!!"_s);
            Edit1->setFocus();
            return;
        }
        mostrar(*d);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TFr_Incli::mostrar(const DadosDoCliente &d)
{
    // Set before the rest: atualizarRotulos writes the names it finds into m_dados, and
    // listarReceitas reads m_cdcli.
    m_dados = d;
    m_cdcli = d.value(u"CDCLI"_s).toInt();
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const QVariant v = d.value(it.key());
        // A null date gives an invalid QDateTime, whose text is empty, so the box is left blank.
        it.value()->setText(it.key() == u"NASCTOCLI" ? v.toDateTime().toString(u"dd/MM/yyyy"_s) : v.toString().trimmed());
    }
    // indexOf gives -1 for an unknown or empty state, which qMax turns into the first item; the
    // marital status on the next line works the same way.
    cbUf->setCurrentIndex(qMax(0, Ufs.indexOf(d.value(u"ESTCLI"_s).toString().trimmed().toUpper())));
    cbEstadoCivil->setCurrentIndex(qMax(0, cbEstadoCivil->findText(d.value(u"ESTADOCIVIL"_s).toString().trimmed())));
    // Only a value that begins with N or n selects "NÃO"; anything else, an empty value included,
    // shows "SIM".
    cbCasaPropria->setCurrentIndex(d.value(u"CASA_PROP"_s).toString().startsWith(u'N', Qt::CaseInsensitive) ? 1 : 0);
    if (m_cdcli > 0)
        Edit1->setText(QString::number(m_cdcli));
    atualizarRotulos();
    lbNome->setText(campos.value(u"DECLI"_s)->text());
    listarReceitas();
}

void TFr_Incli::atualizarRotulos()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        ListasDosCadastros listas(s);
        lbGrupo->setText(
            nomeDe(campos.value(u"SEGCLI"_s)->text(), [&](qint64 c) { return listas.NomeDoGrupoDeClientes(c); }));
        const QString cidade = campos.value(u"CODCIDCLI"_s)->text();
        lbCidade->setText(nomeDe(cidade, [&](qint64 c) { return listas.NomeDaCidade(c); }));
        // Without a city the neighbourhood is not looked up, even if its code box still holds a
        // number.
        lbBairro->setText(cidade.trimmed().isEmpty()
                              ? u"..."_s
                              : nomeDe(campos.value(u"CODBAICLI"_s)->text(),
                                       [&](qint64 c) { return listas.NomeDoBairro(c); }));
        lbConvenio->setText(nomeDe(campos.value(u"CONV"_s)->text(), [&](qint64 c) { return listas.NomeDoCliente(c); }));
        // The names found are stored next to their codes, so the saved CIDCLI and BAICLI follow
        // the codes. While the label is "..." the text already in m_dados stays, such as the one
        // BuscarCep brought for a city that has no code.
        if (lbCidade->text() != u"...")
            m_dados[u"CIDCLI"_s] = lbCidade->text();
        if (lbBairro->text() != u"...")
            m_dados[u"BAICLI"_s] = lbBairro->text();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Starts from the loaded record and overwrites what the form can edit, so columns without a box go
// back as they were read. GravarClick saves this, and the two reports print it, edits not yet
// saved included.
DadosDoCliente TFr_Incli::dadosDaTela() const
{
    DadosDoCliente d = m_dados;
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        if (it.key() == u"NASCTOCLI") {
            // A text that is not a full valid date is sent as null: "05/03/1980" becomes that day
            // at midnight, "31/02/1980" becomes null.
            const QDate data = QDate::fromString(t, u"dd/MM/yyyy"_s);
            d[it.key()] = data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant();
        } else if (std::any_of(std::begin(Codigos), std::end(Codigos), [&](const char *c) { return it.key() == QLatin1StringView(c); })) {
            // An empty code is sent as null and not as 0, which would look like a reference to a
            // row.
            d[it.key()] = t.isEmpty() ? QVariant() : QVariant(t.toInt());
        } else {
            d[it.key()] = it.key() == u"TIPOCLI" ? t.toUpper() : t;
        }
    }
    d[u"ESTCLI"_s] = cbUf->currentText();
    d[u"ESTADOCIVIL"_s] = cbEstadoCivil->currentText();
    d[u"CASA_PROP"_s] = cbCasaPropria->currentIndex() == 0 ? u"S"_s : u"N"_s;
    return d;
}

// Runs when the document box is left. It first looks for a duplicate, for a new customer only, and
// then checks the number itself if the VALCADCLI setting is "S". An empty document skips both.
void TFr_Incli::conferirDocumento()
{
    QLineEdit *e = campos.value(u"CNPJ_CPFCLI"_s);
    const QString doc = e->text().trimmed();
    if (doc.isEmpty())
        return;
    if (novo()) {
        try {
            if (const auto c = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao())
                                   .ClienteComNomeEDocumento(campos.value(u"DECLI"_s)->text(), doc)) {
                MensagemOK(u"Aviso cliente já cadastrado no Código: "_s + QString::number(*c) + u" !!!"_s);
                // The same name and document already exist, so the window closes and the new
                // record is given up.
                reject();
                return;
            }
        } catch (const Error &err) {
            MensagemDoErro(err);
            return;
        }
    }
    if (m_contexto.ConfigAtual().field(u"VALCADCLI").toString().trimmed() != u"S")
        return;
    const bool empresa = campos.value(u"TIPOCLI"_s)->text().trimmed().toUpper() == u"J";
    // Starts false and the catch is empty on purpose of the flow: a validator that throws an Error
    // leaves it false, so the document is reported as invalid.
    bool valido = false;
    try {
        valido = empresa ? ValidaCNPJ(doc) : ValidaCPF(doc);
    } catch (const Error &) {
    }
    if (!valido) {
        MensagemOK(empresa ? u"CNPJ inválido"_s : u"CPF inválido"_s);
        e->setFocus();
    }
}

void TFr_Incli::BuscarCep()
{
    Tf_cep busca(m_contexto, this);
    busca.btCopiar->setVisible(true);
    busca.Edit1->setText(campos.value(u"ENDCLI"_s)->text());
    busca.exec();
    // The search dialog was closed with no postal code taken, so no field changes.
    if (busca.cep.isEmpty())
        return;
    campos.value(u"CEPCLI"_s)->setText(busca.cep);
    campos.value(u"ENDCLI"_s)->setText(busca.ende);
    // The names are kept even when the city or neighbourhood has no code here: the code box is
    // then emptied, its label shows "..." and atualizarRotulos leaves these texts in place.
    m_dados[u"BAICLI"_s] = busca.bairro;
    m_dados[u"CIDCLI"_s] = busca.cidade;
    try {
        ConsultasDoCadastroDeClientes consultas(m_contexto.DM().Conexao());
        const std::optional<int> cidade = consultas.CodigoDaCidade(busca.cidade);
        campos.value(u"CODCIDCLI"_s)->setText(cidade ? QString::number(*cidade) : QString());
        // The neighbourhood is searched within the city found, with 0 standing for a city that was
        // not found.
        const std::optional<int> bairro = consultas.CodigoDoBairro(cidade.value_or(0), busca.bairro);
        campos.value(u"CODBAICLI"_s)->setText(bairro ? QString::number(*bairro) : QString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    atualizarRotulos();
}

// Saves the form and reads the customer back. There are three ways out: an Error is shown and ends
// it, a filled falha names the field to correct, and otherwise Gravar gives the key of the stored
// record.
void TFr_Incli::GravarClick()
{
    if (MensagemSimNao(u"Confirma Dados do cliente?"_s) != 1)
        return;
    btCancelar->setText(u"Fechar"_s);
    AmbienteDoCadastroOtica a;
    a.validarDocumentos = m_contexto.ConfigAtual().field(u"VALCADCLI").toString().trimmed() == u"S";
    a.empresa = m_contexto.EmpresaAtual().CDEMP();
    // Replication counts as on unless the session says exactly "N"; an empty value leaves it on.
    a.replicacao = m_contexto.Sessao().replicaSN.trimmed() != u"N";
    a.usuario = m_contexto.Sessao().usuario.trimmed();
    a.agora = m_contexto.Relogio().now();
    std::optional<FalhaDoCadastro> falha;
    int cdcli = 0;
    try {
        CadastroDeClienteDaOtica cadastro(m_contexto.DM().Conexao(), a);
        cdcli = cadastro.Gravar(dadosDaTela(), novo(), falha);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (falha) {
        MensagemOK(falha->mensagem);
        // The tab is changed before the focus is set, because a box on a hidden tab cannot show
        // the cursor. A campo that is not in campos gives null, and then only the message appears.
        if (falha->primeiraAba)
            paginas->setCurrentIndex(0);
        if (QLineEdit *e = campos.value(falha->campo))
            e->setFocus();
        return;
    }
    MensagemOK(u"Dados Salvos com Sucesso!!"_s);
    // Cleared so that CarregarCliente does not stop at its test for the same code; the form then
    // shows the record as stored.
    m_cdcli = 0;
    Edit1->setText(QString::number(cdcli));
    CarregarCliente();
}

// Refills m_receitas and the grid together and shows the first row, or empty boxes when there is
// none. With no customer loaded the list stays empty. Text typed in the prescription boxes and not
// saved is replaced.
void TFr_Incli::listarReceitas(int numero)
{
    m_receitas.clear();
    gradeReceitas->setRowCount(0);
    if (m_cdcli > 0) {
        try {
            m_receitas = ReceitasDoCliente(m_contexto.DM().Conexao(), m_cdcli, numero);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Blocked so that filling the grid and choosing row 0 do not call mostrarReceita through
    // currentCellChanged; it is called once at the end.
    const QSignalBlocker b(gradeReceitas);
    for (const Receita &r : m_receitas) {
        const int l = gradeReceitas->rowCount();
        gradeReceitas->insertRow(l);
        // Same order as the six headings of the grid. Store 3 is shown as 03 and order 123 as
        // 000123.
        const QString textos[] = {QString::number(r.autocod), r.datamov.toString(u"dd/MM/yyyy"_s),
                                  r.horamov.toString(u"hh:mm:ss"_s), u"%1"_s.arg(r.numloja, 2, 10, QLatin1Char('0')),
                                  r.doutor, u"%1"_s.arg(r.nrven, 6, 10, QLatin1Char('0'))};
        for (int i = 0; i < 6; ++i)
            gradeReceitas->setItem(l, i, new QTableWidgetItem(textos[i]));
    }
    if (!m_receitas.isEmpty())
        gradeReceitas->setCurrentCell(0, 0);
    mostrarReceita(m_receitas.isEmpty() ? -1 : 0);
}

void TFr_Incli::mostrarReceita(int linha)
{
    // A row outside the list, such as -1, gives an empty Receita. Its autocod then decides below
    // between the stored numbers and blank boxes, so a new prescription does not open full of
    // zeros.
    const Receita r = linha >= 0 && linha < m_receitas.size() ? m_receitas[linha] : Receita{};
    m_receitaAtual = r.autocod;
    for (const QString &c : ColunasDaRefracao())
        receita.value(c)->setText(r.autocod ? r.valores.value(c).toString(2) : QString());
    receita.value(u"ADIC"_s)->setText(r.autocod ? r.adic.toString(2) : QString());
    receita.value(u"ADICESQ"_s)->setText(r.autocod ? r.adicesq.toString(2) : QString());
    receita.value(u"NUMLOJA"_s)->setText(r.autocod ? QString::number(r.numloja) : QString());
    receita.value(u"DOUTOR"_s)->setText(r.doutor);
    receita.value(u"OBS"_s)->setText(r.obs);
}

// The three names are keys of receita: far sphere, addition and the near box to fill. If
// EsferaDePerto throws an Error, the near box keeps its text.
void TFr_Incli::esferaDePerto(const char *esfera, const char *adicao, const char *perto)
{
    try {
        receita.value(QString::fromLatin1(perto))
            ->setText(EsferaDePerto(receita.value(QString::fromLatin1(esfera))->text(),
                                    receita.value(QString::fromLatin1(adicao))->text())
                          .toString(2));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TFr_Incli::NovoClick()
{
    // Both tests are needed: the code may have been erased while a customer is still loaded.
    if (Edit1->text().trimmed().isEmpty() || novo()) {
        MensagemOK(u"Salve primeiro os dados do cliente!"_s);
        return;
    }
    listarReceitas();
    {
        const QSignalBlocker b(gradeReceitas);
        gradeReceitas->clearSelection();
        // With no current cell, a later click on any row counts as a change and shows it, and
        // ReceitaClick asks for a selection instead of printing the old row.
        gradeReceitas->setCurrentCell(-1, -1);
    }
    // Drops the key of the prescription shown, so SalvarClick does not write over it, and empties
    // the boxes before the current company is proposed as the store.
    mostrarReceita(-1);
    receita.value(u"NUMLOJA"_s)->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    receita.value(u"ESFE_LOD"_s)->setFocus();
}

void TFr_Incli::SalvarClick()
{
    if (novo()) {
        MensagemOK(u"Salve primeiro os dados do cliente!"_s);
        return;
    }
    Receita r;
    // The key comes from the row last shown, not from the grid's current cell, so after NovoClick
    // it is that of the empty Receita.
    r.autocod = m_receitaAtual;
    r.codcli = m_cdcli;
    r.numloja = receita.value(u"NUMLOJA"_s)->text().trimmed().toInt();
    for (const QString &c : ColunasDaRefracao())
        r.valores[c] = lerValor(receita.value(c));
    r.adic = lerValor(receita.value(u"ADIC"_s));
    r.adicesq = lerValor(receita.value(u"ADICESQ"_s));
    r.doutor = receita.value(u"DOUTOR"_s)->text().trimmed();
    r.obs = receita.value(u"OBS"_s)->text().trimmed();
    int numero = 0;
    try {
        numero = GravarReceita(m_contexto.DM().Conexao(), r, m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // An empty store reads as 0, and the cursor goes there as the likely cause of the refusal.
        if (r.numloja <= 0)
            receita.value(u"NUMLOJA"_s)->setFocus();
        return;
    }
    listarReceitas();
    // Listing again selects row 0, so the saved prescription is looked up by the number
    // GravarReceita gave. Signals are not blocked here, and the change of cell fills the boxes.
    for (int i = 0; i < m_receitas.size(); ++i)
        if (m_receitas[i].autocod == numero)
            gradeReceitas->setCurrentCell(i, 0);
}

void TFr_Incli::FichaClick()
{
    // Drops a filter by number left from Edit2, so the sheet gets the customer's whole list; it
    // also discards prescription text not yet saved.
    listarReceitas();
    try {
        m_contexto.Dialogos().Visualizar(FichaDeCadastro(dadosDaTela(), m_receitas)->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TFr_Incli::ReceitaClick()
{
    const int linha = gradeReceitas->currentRow();
    if (linha < 0 || linha >= m_receitas.size()) {
        MensagemOK(u"Selecione a receita a imprimir."_s);
        return;
    }
    // Printed from the stored row, so measures typed but not saved do not appear, while the
    // customer's data comes from the form.
    const Receita &r = m_receitas[linha];
    try {
        Session &s = m_contexto.DM().Conexao();
        const LojaDaReceita loja = LojaDaReceitaDe(s, r.numloja);
        m_contexto.Dialogos().Visualizar(ImpressaoDaReceita(dadosDaTela(), r, loja, ItensDaReceita(s, r))->build(),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
