#include "registers/forms/Tf_cadcli.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TDMRotinas.h"
#include "core/ui/CompletadorSemAcentos.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/GuardaDeAlteracoes.h"
#include "core/util/Clock.h"
#include "core/util/DocumentValidator.h"
#include "core/util/SystemInfo.h"
#include "core/util/TextFold.h"
#include "registers/customers/CadastroDeCliente.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/customers/ParametrosDoRegistro.h"
#include "registers/customers/EnderecoDoCliente.h"
#include "registers/customers/FormatarValorEdit.h"
#include "registers/forms/Controles.h"
#include "registers/forms/Tf_cadbai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A failing step of the card leaves its trace in the daily log, "[CADCLI_TRACE]
// [step] class - text" (a text traced already is kept as it is), so support
// can tell which step failed; the user reads the failure's own text.
void RastrearFalhaDaEtapa(const QString &etapa, const std::exception &e)
{
    const QString texto = MensagemDe(e);
    GravaLogDiarioSeguro(u"Tf_cadcli"_s,
                         texto.contains(u"[CADCLI_TRACE]"_s)
                             ? texto
                             : u"[CADCLI_TRACE][%1] %2 - %3"_s.arg(etapa, NomeDaClasse(e), texto),
                         &e);
}

constexpr auto MascaraCPF = "999.999.999-99;_";
constexpr auto MascaraCNPJ = "99.999.999/9999-99;_";
constexpr auto MensagemSoNumeros = "\rInforme somente números!";

// Mail and site addresses are shown in lower case. A value put in by the
// program (the company registry gives the mail in upper case) is shown so
// but kept as it was given until the user types over it.
const char *const ColunasEmMinusculas[] = {"EMAILCLI", "SITECLI"};

bool emMinusculas(const QString &coluna)
{
    for (const char *c : ColunasEmMinusculas)
        if (coluna == QLatin1String(c))
            return true;
    return false;
}


QString textoDoValor(const QVariant &v, orm::ValueType tipo)
{
    switch (tipo) {
    case orm::ValueType::Currency:
        return v.value<Currency>().toString(2);
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        return Currency::fromDouble(v.toDouble()).toString(2, false);
    case orm::ValueType::Integer:
    case orm::ValueType::SmallInt:
        return v.toInt() == 0 ? QString() : QString::number(v.toInt());
    case orm::ValueType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.toString(u"dd/MM/yyyy"_s) : QString();
    }
    default:
        return v.toString();
    }
}

QVariant valorDoTexto(const QString &t, orm::ValueType tipo)
{
    switch (tipo) {
    case orm::ValueType::Currency:
        return QVariant::fromValue(Currency::parse(t).value_or(Currency()));
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        return Currency::parse(t).value_or(Currency()).toDouble();
    case orm::ValueType::Integer:
    case orm::ValueType::SmallInt:
        return t.trimmed().toInt();
    default:
        return t;
    }
}

// Whether the text of a bound numeric edit reads as a number of its column,
// as typed in Brazil: digits, thousands grouped by "." in threes, decimals
// after ",". "2.5" is no number here (it would be read as 25), nor are
// letters (read as 0); blank is zero.
bool NumeroDoCampo(const QString &texto, orm::ValueType tipo)
{
    static const QRegularExpression decimal(u"^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"_s);
    static const QRegularExpression inteiro(u"^[+-]?\\d+$"_s);
    const QString t = texto.trimmed();
    switch (tipo) {
    case orm::ValueType::Currency:
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        return t.isEmpty() || decimal.match(t).hasMatch();
    case orm::ValueType::Integer:
    case orm::ValueType::SmallInt:
        return t.isEmpty() || inteiro.match(t).hasMatch();
    default:
        return true;
    }
}

// The bound check boxes: "S" checked, "N" not.
struct CaixaDeMarcar
{
    const char *nome;
    const char *coluna;
    const char *legenda;
};
const CaixaDeMarcar Caixas[] = {
    {"DBCheckBox3", "ATIVOCLI", "Cliente Ativo"},
    {"DBCheckBox6", "INCENTIV", "Incentivada"},
    {"DBCheckBox8", "PRRURAL", "Produtor Rural"},
    {"DBCheckBox9", "RETISS", "Retém o ISS"},
    {"DBCheckBox10", "CalcularIcmsST", "Calcular IcmsST"},
    {"DBCheckBox1", "AVAL_CLI", "Cliente liberado de avaliação"},
    {"DBCheckBox2", "OCSN", "Solicitar Ordem de Compra (O.C)"},
    {"DBCheckBox4", "USOEXCLU", "Exclusivo"},
    {"DBCheckBox5", "CLIATAC", "Compra Atacado"},
    {"DBCheckBox7", "MENSALSN", "Controle de mensalidades"},
};

// The F2 lookup of each code field: table, columns shown (with their
// titles) and the column returned.
struct ConsultaDoCampo
{
    const char *campo;
    const char *tabela;
    const char *retorno;
    const char *colunas; // comma-separated
    const char *titulos; // "|"-separated, same order
};
const ConsultaDoCampo ConsultasDosCampos[] = {
    {"DBEdit1", "t_cli", "cdcli",
     "decli,fantcli,endcli,baicli,cidcli,estcli,cnpj_cpfcli,insc_rgcli,dddcli,fonecli,cdcli,cdemp",
     "Nome|Fantasia|Endereço|Bairro|Cidade|UF|CNPJ/CPF|I.E/RG|DDD|Telefone|Código|Emp"},
    {"DBEdit23", "t_cfop", "cdcfop", "decfop,icmscfop,cdcfop", "Descrição|ICMS|Código"},
    // The agreement: the code of another customer.
    {"DBEdit4", "t_cli", "cdcli", "decli,fantcli,endcli,baicli,cidcli,estcli,cnpj_cpfcli,insc_rgcli,cdcli",
     "Nome|Fantasia|Endereço|Bairro|Cidade|UF|CNPJ/CPF|I.E/RG|Código"},
    {"DBEdit34", "t_vende", "cdven", "deven,cdven", "nome|Código"},
    {"DBEdit29", "t_tabpreco", "codtab", "detab,txtab,tptaxa,codtab", "Descrição|Taxa|Tipo|Código"},
    {"DBEdit30", "t_bco", "cdban", "deban,cdban", "Descrição|Código"},
    {"DBEdit32", "t_bloq", "cdbloq", "debloq,lib_opr,cdbloq", "Descrição|Liberado|Código"},
    {"edtFPGTO", "t_fpgto", "cdfpg", "defpg,cdfpg", "Descrição|Código"},
    // F2 in the CST field looks up CSTs, as its button does.
    {"edtcst", "t_cst", "codcst", "decst,codcst", "Nome|Código"},
};

// A postal code as the field holds it: its digits, at most nine.
QString DigitosDoCep(const QString &texto)
{
    return TextFold::digitsOnly(texto).left(9);
}

// Whether a delivery or billing postal code is looked up when left: not an
// empty one, nor the city-wide code, typed with its hyphen or without.
bool cepParaConsultar(const QString &texto)
{
    const QString digitos = TextFold::digitsOnly(texto);
    return !digitos.isEmpty() && digitos != u"69000000"_s;
}

const ConsultaDoCampo *consultaDe(const QString &campo)
{
    for (const ConsultaDoCampo &c : ConsultasDosCampos)
        if (campo == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

// The description shown beside a code field when it is left.
struct DescricaoDoCampo
{
    const char *campo;
    std::optional<QString> (ConsultasDoCadastroDeClientes::*nome)(const QString &codigo);
    QLabel *Tf_cadcli::*rotulo;
};
const DescricaoDoCampo DescricoesDosCampos[] = {
    {"DBEdit34", &ConsultasDoCadastroDeClientes::NomeDoVendedor, &Tf_cadcli::StaticText5},
    {"DBEdit29", &ConsultasDoCadastroDeClientes::NomeDaTabelaDePreco, &Tf_cadcli::StaticText2},
    {"DBEdit30", &ConsultasDoCadastroDeClientes::NomeDoBancoPeloNumero, &Tf_cadcli::StaticText3},
    {"DBEdit32", &ConsultasDoCadastroDeClientes::NomeDoBloqueio, &Tf_cadcli::StaticText4},
};

} // namespace

QLineEdit *Tf_cadcli::editar(QWidget *pagina, const char *nome, const char *coluna, bool maiusculas)
{
    auto *e = new QLineEdit(pagina);
    e->setObjectName(QString::fromLatin1(nome));
    if (coluna) {
        const QString c = QString::fromLatin1(coluna).toUpper();
        if (QLineEdit *primeiro = m_edits.value(c)) {
            // A column shown on two pages: both edits hold the same text,
            // whichever is typed in; the first one is what the card reads.
            connect(primeiro, &QLineEdit::textChanged, e, [e](const QString &t) {
                if (e->text() != t)
                    e->setText(t);
            });
            connect(e, &QLineEdit::textChanged, primeiro, [primeiro](const QString &t) {
                if (primeiro->text() != t)
                    primeiro->setText(t);
            });
        } else {
            m_edits.insert(c, e);
        }
        // The edit takes the column's width from the table definition.
        if (const orm::ColumnDef *d = ColunaDoRegistro(m_cliente, c);
            d && d->type == orm::ValueType::String && d->sql.length > 0)
            e->setMaxLength(d->sql.length);
    }
    if (maiusculas)
        EmMaiusculas(e);
    connect(e, &QLineEdit::textEdited, this, [this] { mudou(); });
    e->installEventFilter(this);
    m_comEnter << e;
    return e;
}

Tf_cadcli::Tf_cadcli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_cadcli"_s);
    setWindowTitle(u"Cadastro de Clientes"_s);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);

    auto pagina = [this](const QString &titulo) {
        auto *w = new QWidget(PageControl1);
        PageControl1->addTab(w, titulo);
        return std::pair{w, new QFormLayout(w)};
    };
    auto linha = [this](QFormLayout *f, QWidget *p, const char *legenda, const char *nome, const char *coluna,
                        bool maiusculas = true) {
        QLineEdit *e = editar(p, nome, coluna, maiusculas);
        f->addRow(QString::fromUtf8(legenda), e);
        return e;
    };
    auto rotulo = [](QFormLayout *f, QWidget *p, const char *nome) {
        auto *l = new QLabel(p);
        l->setObjectName(QString::fromLatin1(nome));
        f->addRow(QString(), l);
        return l;
    };
    // A code field with its lookup button beside it, which does what F2 in
    // the field does.
    auto comBotao = [this](QFormLayout *f, QWidget *p, const QString &legenda, QLineEdit *campo, const char *nome) {
        auto *b = new QPushButton(u"..."_s, p);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, campo] { ConsultarCodigo(campo); });
        auto *h = new QHBoxLayout;
        h->addWidget(campo);
        h->addWidget(b);
        f->addRow(legenda, h);
        return b;
    };
    auto caixa = [this](QFormLayout *f, QWidget *p, const CaixaDeMarcar &k) {
        auto *c = new QCheckBox(QString::fromUtf8(k.legenda), p);
        c->setObjectName(QString::fromLatin1(k.nome));
        c->installEventFilter(this);
        m_comEnter << c;
        connect(c, &QCheckBox::toggled, this, [this] { mudou(); });
        f->addRow(c);
        return c;
    };

    auto [geral, fg] = pagina(u"Dados Gerais"_s);
    DBEdit1 = editar(geral, "DBEdit1", nullptr, false);
    SpeedButton5 = comBotao(fg, geral, u"Código"_s, DBEdit1, "SpeedButton5");
    cbTipoCli = new QComboBox(geral);
    cbTipoCli->setObjectName(u"cbTipoCli"_s);
    cbTipoCli->addItems({u"F"_s, u"J"_s});
    cbTipoCli->installEventFilter(this);
    m_comEnter << cbTipoCli;
    fg->addRow(u"(F)ísica (J)urídica"_s, cbTipoCli);
    DBEdit2 = linha(fg, geral, "Nome", "DBEdit2", "DECLI");
    DBEdit44 = linha(fg, geral, "Fantasia", "DBEdit44", "FANTCLI");
    edtCPF_CNPJ = editar(geral, "edtCPF_CNPJ", nullptr, false);
    lbDocumento = new QLabel(u"CPF"_s, geral);
    fg->addRow(lbDocumento, edtCPF_CNPJ);
    btnConsultarCNPJ = new QPushButton(u"Consultar CNPJ"_s, geral);
    btnConsultarCNPJ->setObjectName(u"btnConsultarCNPJ"_s);
    btnConsultarCNPJ->setAutoDefault(false);
    fg->addRow(btnConsultarCNPJ);
    edtRG_CCA = editar(geral, "edtRG_CCA", "INSC_RGCLI");
    lbInscricao = new QLabel(u"R.G"_s, geral);
    fg->addRow(lbInscricao, edtRG_CCA);
    linha(fg, geral, "Orgão Emissor", "edtOrgaoEmis", "ORGAOEMISRG");
    linha(fg, geral, "UF Emissão", "edtUFEmis", "UFEMISRG_IE");
    DBEdit35 = linha(fg, geral, "CEP", "DBEdit35", "CEPCLI", false);
    // The postal code is kept as its digits, at most nine: a code pasted
    // with its mask ("01.310-100") is read as "01310100", not cut short.
    DBEdit35->setMaxLength(32);
    connect(DBEdit35, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString digitos = DigitosDoCep(texto);
        if (digitos == texto)
            return;
        const int cursor = int(TextFold::digitsOnly(texto.left(DBEdit35->cursorPosition())).size());
        DBEdit35->setText(digitos);
        DBEdit35->setCursorPosition(qMin(cursor, int(digitos.size())));
    });
    sbConsultaCEP = new QPushButton(u"Consultar CEP"_s, geral);
    sbConsultaCEP->setObjectName(u"sbConsultaCEP"_s);
    sbConsultaCEP->setAutoDefault(false);
    fg->addRow(sbConsultaCEP);
    linha(fg, geral, "End.:", "DBEdit5", "ENDCLI");
    linha(fg, geral, "N*", "DBEdit55", "NUMCLI");
    linha(fg, geral, "Complemento:", "DBEdit8", "COMPCLI");
    linha(fg, geral, "UF", "DBuf", "ESTCLI");
    linha(fg, geral, "Cidade", "dbcid", "CIDCLI");
    linha(fg, geral, "Bairro", "dbbai", "BAICLI");
    linha(fg, geral, "DDD", "DBEdit9", "DDDCLI");
    DBEdit10 = linha(fg, geral, "Fone", "DBEdit10", "FONECLI");
    linha(fg, geral, "Fax.:", "DBEdit11", "FAXCLI");
    linha(fg, geral, "Ramal", "DBEdit12", "RAMALCLI");
    linha(fg, geral, "DDD", "DBEdit56", "DDDCEL");
    linha(fg, geral, "Celular.:", "DBEdit52", "CELCLI");
    linha(fg, geral, "Contato", "DBEdit57", "CONTATO");
    linha(fg, geral, "DDD", "DBEdit58", "DDDCONT");
    linha(fg, geral, "Ramal", "DBEdit59", "RAMAL_EMPRE");
    linha(fg, geral, "Comprador", "DBEdit27", "RESPCLI");
    linha(fg, geral, "Fone:", "DBEdit6", "FONERESPCLI");
    linha(fg, geral, "E-mail", "DBEdit13", "EMAILCLI", false);
    linha(fg, geral, "Site", "DBEdit14", "SITECLI", false);
    for (const char *coluna : ColunasEmMinusculas)
        EmMinusculas(editDe(QString::fromLatin1(coluna)));
    Edtnasctocli = editar(geral, "Edtnasctocli", nullptr, false);
    Edtnasctocli->setInputMask(u"99/99/9999;_"_s);
    fg->addRow(u"Nascto"_s, Edtnasctocli);
    QLineEdit *cadastro = linha(fg, geral, "Cadastro", "DBEdit17", "DATACADCLI");
    cadastro->setReadOnly(true);
    cadastro->setEnabled(false);
    DBText1 = new QLabel(geral);
    DBText1->setObjectName(u"DBText1"_s);
    fg->addRow(u"Alt."_s, DBText1);
    linha(fg, geral, "Insc.Mun", "DBEdit46", "INSCMUN");
    linha(fg, geral, "Suframa", "DBEdit3", "SUFRAMA");
    chkSuframa_Ativa = new QCheckBox(u"Suframa Ativa"_s, geral);
    chkSuframa_Ativa->setObjectName(u"chkSuframa_Ativa"_s);
    connect(chkSuframa_Ativa, &QCheckBox::toggled, this, [this] { mudou(); });
    fg->addRow(chkSuframa_Ativa);
    linha(fg, geral, "ICMS", "DBEdit54", "ALIQINTERNA");
    for (int i = 0; i < 5; ++i) {
        QCheckBox *c = caixa(fg, geral, Caixas[i]);
        if (i == 0)
            DBCheckBox3 = c;
    }
    chkBoxCredICMS = new QCheckBox(u"Credita ICMS"_s, geral);
    chkBoxCredICMS->setObjectName(u"chkBoxCredICMS"_s);
    chkBoxCredICMS->installEventFilter(this);
    m_comEnter << chkBoxCredICMS;
    fg->addRow(chkBoxCredICMS);
    // Sales to the government: the body, the kind of operation and the
    // reduction the invoice applies.
    cb_OrgaoGov = new QComboBox(geral);
    cb_OrgaoGov->setObjectName(u"cb_OrgaoGov"_s);
    cb_OrgaoGov->addItems({QString(), u"Uniao"_s, u"Estado"_s, u"Municipio"_s, u"Distrito_Federal"_s});
    fg->addRow(u"Orgão Gov."_s, cb_OrgaoGov);
    cbTipoOPGov = new QComboBox(geral);
    cbTipoOPGov->setObjectName(u"cbTipoOPGov"_s);
    cbTipoOPGov->addItems({QString(), u"FORNECIMENTO"_s, u"RECEBIMENTO"_s});
    fg->addRow(u"Tipo de Operação Gov.:"_s, cbTipoOPGov);
    for (QComboBox *c : {cb_OrgaoGov, cbTipoOPGov}) {
        c->installEventFilter(this);
        m_comEnter << c;
        connect(c, &QComboBox::activated, this, [this] { mudou(); });
    }
    edtPercRedGov = editar(geral, "edtPercRedGov", nullptr, false);
    edtPercRedGov->setAlignment(Qt::AlignRight);
    fg->addRow(u"P. Red. Gov."_s, edtPercRedGov);
    cbempcad = new QComboBox(geral);
    cbempcad->setObjectName(u"cbempcad"_s);
    fg->addRow(u"Empresa Cad:"_s, cbempcad);

    auto [entrega, fe] = pagina(u"Entrega"_s);
    linha(fe, entrega, "Endereço", "DBEdit18", "ENDENT");
    linha(fe, entrega, "Complemento", "DBEdit47", "COMENT");
    linha(fe, entrega, "UF", "DBEdit21", "ESTENT");
    linha(fe, entrega, "Cidade", "DBEdit20", "CIDENT");
    linha(fe, entrega, "Bairro", "DBEdit19", "BAIENT");
    linha(fe, entrega, "CEP", "DBEdit36", "CEPENT", false);
    ChkCepEnt = new QCheckBox(entrega);
    ChkCepEnt->setObjectName(u"ChkCepEnt"_s);
    ChkCepEnt->setText(u"Checa CEP"_s);
    ChkCepEnt->setToolTip(u"Checa CEP"_s);
    fe->addRow(ChkCepEnt);
    linha(fe, entrega, "Próximo", "DBEdit22", "PREFCLI");
    BitBtn4 = new QPushButton(u"O mesmo"_s, entrega);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    fe->addRow(BitBtn4);
    // The trade group: one of the list or any other typed.
    DBComboBox1 = new QComboBox(entrega);
    DBComboBox1->setObjectName(u"DBComboBox1"_s);
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->setLineEdit(editar(DBComboBox1, "DBComboBox1Texto", "GRUPOCLI"));
    DBComboBox1->addItems(CadastroDeCliente::GruposDeClientes());
    DBComboBox1->setCurrentIndex(-1);
    connect(DBComboBox1, &QComboBox::activated, this, [this] { mudou(); });
    fe->addRow(u"Grupo de Clientes:"_s, DBComboBox1);

    auto [cobranca, fc] = pagina(u"Cobrança"_s);
    linha(fc, cobranca, "Endereço", "DBEdit16", "ENDCOB");
    linha(fc, cobranca, "Bairro", "DBEdit24", "BAICOB");
    linha(fc, cobranca, "Cidade", "DBEdit25", "CIDCOB");
    linha(fc, cobranca, "UF", "DBEdit26", "ESTCOB");
    linha(fc, cobranca, "CEP", "DBEdit37", "CEPCOB", false);
    ChkCepCob = new QCheckBox(cobranca);
    ChkCepCob->setObjectName(u"ChkCepCob"_s);
    ChkCepCob->setText(u"Checa CEP"_s);
    ChkCepCob->setToolTip(u"Checa CEP"_s);
    fc->addRow(ChkCepCob);
    linha(fc, cobranca, "Complemento", "DBEdit42", "COMPCOB");
    linha(fc, cobranca, "Referencia", "DBEdit53", "REFCOB");
    linha(fc, cobranca, "Fone", "DBEdit28", "FONERESPCLI");
    SpeedButton4 = comBotao(fc, cobranca, u"Bloqueio"_s, editar(cobranca, "DBEdit32", "CODBLOQ"), "SpeedButton4");
    StaticText4 = rotulo(fc, cobranca, "StaticText4");
    linha(fc, cobranca, "Crédito Aprovado", "DBEdit33", "LMTCREDCLI");
    linha(fc, cobranca, "Comissão Comprador..%", "DBEdit31", "PERCOMRESP");
    caixa(fc, cobranca, Caixas[5]);
    caixa(fc, cobranca, Caixas[6]);
    // The credit-bureau checks: when, and by whom.
    static const char *const consultas[][3] = {{"Data SPC", "DBEdit49", "DATASPC"}, {"SERASA", "DBEdit50", "DATASER"}};
    for (const auto &c : consultas)
        linha(fc, cobranca, c[0], c[1], c[2], false)->setInputMask(u"##/##/####;_"_s);
    linha(fc, cobranca, "Usuário Checou", "DBEdit51", "USUCHEK");
    cbdia = new QComboBox(cobranca);
    cbdia->setObjectName(u"cbdia"_s);
    for (int d = 0; d <= 31; ++d)
        cbdia->addItem(QString::number(d));
    fc->addRow(u"Dia do Vencimento"_s, cbdia);
    // The boleto discount in a group of its own, when it is given (before
    // or up to the due date) in a group inside it.
    auto *desconto = new QGroupBox(u"Desconto no boleto?"_s, cobranca);
    desconto->setObjectName(u"gbDescontoNoBoleto"_s);
    auto *fd = new QFormLayout(desconto);
    chkTemDireitoAoDesconto = new QCheckBox(u"Tem direito ao desconto"_s, desconto);
    chkTemDireitoAoDesconto->setObjectName(u"chkTemDireitoAoDesconto"_s);
    chkTemDireitoAoDesconto->installEventFilter(this);
    m_comEnter << chkTemDireitoAoDesconto;
    fd->addRow(chkTemDireitoAoDesconto);
    edtPercentualDescBoleto = editar(desconto, "edtPercentualDescBoleto", nullptr, false);
    fd->addRow(u"Desc. PGTO"_s, edtPercentualDescBoleto);
    auto *quando = new QGroupBox(u"Tem desconto quando pagar o boleto"_s, desconto);
    quando->setObjectName(u"gbQuandoPagar"_s);
    auto *fq = new QVBoxLayout(quando);
    rbAntecipado = new QRadioButton(u"Antecipado"_s, quando);
    rbAntecipado->setObjectName(u"rbAntecipado"_s);
    rbAteovencimento = new QRadioButton(u"Até o vencimento"_s, quando);
    rbAteovencimento->setObjectName(u"rbAteovencimento"_s);
    fq->addWidget(rbAntecipado);
    fq->addWidget(rbAteovencimento);
    fd->addRow(quando);
    edtFunrural = editar(desconto, "edtFunrural", nullptr, false);
    fd->addRow(u"Funrural"_s, edtFunrural);
    fc->addRow(desconto);
    BitBtn6 = new QPushButton(u"O mesmo"_s, cobranca);
    BitBtn6->setObjectName(u"BitBtn6"_s);
    fc->addRow(BitBtn6);

    auto [outras, fo] = pagina(u"Outras Informações"_s);
    const char *const obs[][2] = {{"DBEdit38", "OBSCLI1"}, {"DBEdit39", "OBSCLI2"}, {"DBEdit40", "OBSCLI3"},
                                  {"DBEdit41", "OBSCLI4"}, {"DBEdit45", "OBSCLI5"}};
    for (int i = 0; i < 5; ++i)
        linha(fo, outras, QStringLiteral("Obs %1").arg(i + 1).toUtf8().constData(), obs[i][0], obs[i][1]);
    SpeedButton6 = comBotao(fo, outras, u"Vendedor"_s, editar(outras, "DBEdit34", "CODVENCLI"), "SpeedButton6");
    StaticText5 = rotulo(fo, outras, "StaticText5");
    SpeedButton2 = comBotao(fo, outras, u"Preço"_s, editar(outras, "DBEdit29", "PRECPRA"), "SpeedButton2");
    StaticText2 = rotulo(fo, outras, "StaticText2");
    SpeedButton3 = comBotao(fo, outras, u"Portador"_s, editar(outras, "DBEdit30", "PORTCLI"), "SpeedButton3");
    StaticText3 = rotulo(fo, outras, "StaticText3");
    edtFPGTO = editar(outras, "edtFPGTO", nullptr, false);
    SpeedButton8 = comBotao(fo, outras, u"Condição"_s, edtFPGTO, "SpeedButton8");
    stDeFPGTO = rotulo(fo, outras, "stDeFPGTO");
    edtcst = editar(outras, "edtcst", nullptr, false);
    SpeedButton9 = new QPushButton(u"..."_s, outras);
    SpeedButton9->setObjectName(u"SpeedButton9"_s);
    SpeedButton9->setAutoDefault(false);
    SpeedButton9->setFocusPolicy(Qt::NoFocus);
    auto *linhaCst = new QHBoxLayout;
    linhaCst->addWidget(edtcst);
    linhaCst->addWidget(SpeedButton9);
    fo->addRow(u"CST"_s, linhaCst);
    SpeedButton1 = comBotao(fo, outras, u"CFOP"_s, editar(outras, "DBEdit23", "CFOPCLI"), "SpeedButton1");
    SpeedButton7 = comBotao(fo, outras, u"Nº do Convênio"_s, editar(outras, "DBEdit4", "CONV"), "SpeedButton7");
    linha(fo, outras, "Pai", "DBEdit7", "SPCPAI");
    linha(fo, outras, "Mãe", "DBEdit43", "SPCMAE");
    linha(fo, outras, "Mensagem ao Vendedor", "DBEdit48", "MSNVEND");
    DBCheckBox4 = caixa(fo, outras, Caixas[7]);
    DBCheckBox5 = caixa(fo, outras, Caixas[8]);
    caixa(fo, outras, Caixas[9]);
    chkVenderPrecoCusto = new QCheckBox(u"Vender a preço de custo"_s, outras);
    chkVenderPrecoCusto->setObjectName(u"chkVenderPrecoCusto"_s);
    fo->addRow(chkVenderPrecoCusto);

    auto *botoes = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &texto) { return BotaoDaBarra(this, botoes, nome, texto); };
    BitBtn1 = botao("BitBtn1", u"Novo"_s);
    BitBtn2 = botao("BitBtn2", u"Salvar"_s);
    BitBtn3 = botao("BitBtn3", u"Excluir"_s);
    BitBtn5 = botao("BitBtn5", u"Fechar"_s);
    BitBtn7 = botao("BitBtn7", u"Financeiro"_s);
    // Where a save says it was done, without a box to close.
    lbSituacao = new QLabel(this);
    lbSituacao->setObjectName(u"lbSituacao"_s);
    botoes->addWidget(lbSituacao, 1);
    raiz->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, &Tf_cadcli::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_cadcli::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_cadcli::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_cadcli::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tf_cadcli::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn7, &QPushButton::clicked, this, &Tf_cadcli::BitBtn7Click);
    connect(sbConsultaCEP, &QPushButton::clicked, this, &Tf_cadcli::sbConsultaCEPClick);
    connect(btnConsultarCNPJ, &QPushButton::clicked, this, &Tf_cadcli::btnConsultarCNPJClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &Tf_cadcli::SpeedButton9Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        for (QLabel *l : {StaticText2, StaticText3, StaticText4, StaticText5})
            l->clear();
    });

    // Taller than a 1366×768 screen: the pages scroll, the buttons stay.
    raiz->insertWidget(0, ComRolagem(PageControl1), 1);
    CabeNaTela(this);

    // Enter moves on from every box, tick and list and from the discount's
    // radio buttons; from the boxes below it goes to a place of its own.
    auto &teclas = ui::TeclasDaTela::de(this);
    teclas.enterAvanca(m_comEnter)
        .enterAvanca({rbAntecipado, rbAteovencimento})
        .enterAvanca({chkSuframa_Ativa, cbempcad, ChkCepEnt, DBComboBox1, ChkCepCob, cbdia, chkVenderPrecoCusto});
    const auto irPara = [](QWidget *destino) {
        return [destino] {
            destino->setFocus(Qt::TabFocusReason);
            return false;
        };
    };
    for (QWidget *c : {findChild<QWidget *>(u"DBCheckBox6"_s), static_cast<QWidget *>(chkBoxCredICMS),
                       findChild<QWidget *>(u"DBCheckBox10"_s)})
        teclas.enterFaz(c, irPara(cbTipoCli));
    teclas.enterFaz(chkTemDireitoAoDesconto, irPara(edtPercentualDescBoleto));
    // Enter in the discount or the Funrural goes to the group of when the
    // discount is given, on its checked button.
    const auto irParaQuando = [this] {
        (rbAteovencimento->isChecked() ? rbAteovencimento : rbAntecipado)->setFocus(Qt::TabFocusReason);
        return false;
    };
    teclas.enterFaz(edtPercentualDescBoleto, irParaQuando).enterFaz(edtFunrural, irParaQuando);
    // The document and phone say why a key is refused; the postal code and
    // the reduction's percent drop it silently.
    for (QWidget *c : {edtCPF_CNPJ, DBEdit10, edtFPGTO, edtcst})
        teclas.somenteDigitos(c, QString::fromUtf8(MensagemSoNumeros));
    teclas.somenteDigitos(DBEdit35).somenteDigitos(edtPercRedGov, {}, u","_s);

    // The boxes that are no column count as a change as the bound ones do:
    // ticked or chosen right after a save, they are saved by the next
    // "Salvar" instead of being passed over in silence.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             chkBoxCredICMS, chkTemDireitoAoDesconto, rbAntecipado, rbAteovencimento, chkVenderPrecoCusto})
        connect(b, &QAbstractButton::clicked, this, [this] { mudou(); });
    connect(cbdia, &QComboBox::activated, this, [this] { mudou(); });

    PreencherEmpresas(cbempcad, m_contexto.DM().Conexao());
    DBCheckBox5->setVisible(m_contexto.Sessao().Empatacad);
    m_alteracoes = new GuardaDeAlteracoes(this);
    m_alteracoes->ignorar(DBEdit1);
    mostrarNovo();
}

void Tf_cadcli::reject()
{
    // Esc and "Fechar" would throw away what was typed: asked first.
    if (!m_alteracoes->podeDescartar())
        return;
    QDialog::reject();
}

bool Tf_cadcli::validarFlag() const
{
    return m_contexto.ConfigAtual().field(u"VALCADCLI").toString() == u"S"_s;
}

void Tf_cadcli::mostrarNovo()
{
    QDate hoje = m_contexto.Sessao().dataDeTrabalho;
    if (!hoje.isValid())
        hoje = m_contexto.Relogio().now().date();
    m_cliente = CadastroDeCliente::Novo(m_contexto.EmpresaAtual(), m_contexto.UsuarioAtual().CDUSU(), hoje);
    m_estado = EstadoDaFicha::Insercao;
    m_percentualCarregado = Currency();
    m_codcidcli = m_codbaicli = m_codcident = 0;
    stDeFPGTO->clear();
    chkTemDireitoAoDesconto->setChecked(false);
    chkBoxCredICMS->setChecked(false);
    ChkCepEnt->setChecked(false);
    ChkCepCob->setChecked(false);
    chkVenderPrecoCusto->setChecked(false);
    marcarDescontoAutorizado(QString());
    edtPercentualDescBoleto->setText(u"0,00"_s);
    edtFunrural->setText(u"0,00"_s);
    edtPercRedGov->setText(u"0,00"_s);
    cb_OrgaoGov->setCurrentIndex(-1);
    cbTipoOPGov->setCurrentIndex(-1);
    chkSuframa_Ativa->setChecked(false);
    edtFPGTO->clear();
    edtcst->clear();
    edtCPF_CNPJ->clear();
    Edtnasctocli->clear();
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, true);
    aplicarDireitoDeCredito();
    mostrar(m_cliente);
    cbTipoCliExit();
    PageControl1->setCurrentIndex(0);
}

void Tf_cadcli::selecionarEntrada(QComboBox *caixa, const QString &guardado)
{
    // The invoice and the counter read the government columns regardless of
    // case and of blanks around them ("UNIAO", "municipio "): the box shows
    // such a value as its entry, instead of none, which a save would then
    // write over the stored one.
    caixa->setCurrentIndex(caixa->findText(guardado.trimmed(), Qt::MatchFixedString));
}

void Tf_cadcli::marcarDescontoAutorizado(const QString &autorizado)
{
    // The checked button of a group of radio buttons does not uncheck
    // itself: the group is let go while both are set, so that a customer
    // without the mark (or a new one) does not keep, and save, the mark of
    // the customer shown before.
    for (QRadioButton *r : {rbAntecipado, rbAteovencimento})
        r->setAutoExclusive(false);
    rbAntecipado->setChecked(autorizado == u"A"_s);
    rbAteovencimento->setChecked(autorizado == u"V"_s);
    for (QRadioButton *r : {rbAntecipado, rbAteovencimento})
        r->setAutoExclusive(true);
}

void Tf_cadcli::mostrar(const TT_CLI &c)
{
    m_mostrando = true;
    const int codigo = c.field(u"CDCLI").toInt();
    DBEdit1->setText(codigo > 0 ? QString::number(codigo) : QString());
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (const orm::ColumnDef *d = ColunaDoRegistro(c, it.key()))
            it.value()->setText(emMinusculas(it.key()) ? textoDoValor(c.field(it.key()), d->type).toLower()
                                                       : textoDoValor(c.field(it.key()), d->type));
    DBEdit35->setText(DigitosDoCep(c.field(u"CEPCLI").toString()));
    cbTipoCli->setCurrentIndex(c.field(u"TIPOCLI").toString().trimmed() == u"J"_s ? 1 : 0);
    for (const CaixaDeMarcar &k : Caixas)
        if (auto *caixa = findChild<QCheckBox *>(QString::fromLatin1(k.nome)))
            caixa->setChecked(c.field(QString::fromLatin1(k.coluna)).toString() == u"S"_s);
    cbdia->setCurrentIndex(qBound(0, c.field(u"DIAVENCTO").toInt(), 31));
    const QDateTime alterado = c.field(u"DATAULTALT").toDateTime();
    DBText1->setText(alterado.isValid() ? alterado.toString(u"dd/MM/yyyy"_s) : QString());
    m_mostrando = false;
    mudou();
    if (m_alteracoes)
        m_alteracoes->limpar();
}

void Tf_cadcli::recolher()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const orm::ColumnDef *d = ColunaDoRegistro(m_cliente, it.key());
        if (!d || it.key() == u"DATACADCLI"_s)
            continue;
        // A masked edit (the credit-bureau dates) keeps only what was
        // typed, without the mask's separators.
        const QString t = it.value()->inputMask().isEmpty() ? it.value()->text()
                                                            : TextFold::digitsOnly(it.value()->text());
        // A number is shown with two decimals; left as shown, it keeps the
        // value stored (a commission of 2,125 % is not saved as 2,13 by a
        // save that changed something else).
        const bool numero = d->type == orm::ValueType::Currency || d->type == orm::ValueType::Double
                            || d->type == orm::ValueType::Real;
        if (numero && t == textoDoValor(m_cliente.field(it.key()), d->type))
            continue;
        if (emMinusculas(it.key()) && t == m_cliente.field(it.key()).toString().toLower())
            continue;
        m_cliente.setField(it.key(), valorDoTexto(t, d->type));
    }
    m_cliente.setField(u"TIPOCLI", cbTipoCli->currentText());
    for (const CaixaDeMarcar &k : Caixas)
        if (auto *caixa = findChild<QCheckBox *>(QString::fromLatin1(k.nome)))
            m_cliente.setField(QString::fromLatin1(k.coluna), caixa->isChecked() ? u"S"_s : u"N"_s);
}

void Tf_cadcli::mudou()
{
    if (m_mostrando)
        return;
    if (m_estado == EstadoDaFicha::Consulta)
        m_estado = EstadoDaFicha::Edicao;
    const QString nome = DBEdit2->text().trimmed();
    setWindowTitle(nome.isEmpty() ? u"Cadastro de Clientes"_s : nome);
    aplicarDireitosDoNome();
}

void Tf_cadcli::aplicarDireitosDoNome()
{
    // A customer already stored (being edited, or shown right after its
    // save) keeps its name and documents unless the user may change them;
    // the name is a main datum too, so it also needs that right. A new
    // customer is typed freely.
    const bool existente = m_estado != EstadoDaFicha::Insercao;
    const bool podeAlterar = !existente || m_contexto.ItemHabilitado(u"CadastrodeClientesAlterarnomeecpfcnpj1"_s);
    const bool principais = !existente || m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s);
    DBEdit2->setEnabled(podeAlterar && principais);
    DBEdit44->setEnabled(podeAlterar);
    edtCPF_CNPJ->setEnabled(podeAlterar);
}

void Tf_cadcli::aplicarDireitoDeCredito()
{
    // The credit terms (release from evaluation, limit, buyer's commission,
    // block, price table) are defined only by who may: on a new card too, or
    // a new customer would be saved with a limit no one allowed.
    const bool credito = m_contexto.ItemVisivel(u"CadastrarCrditodoCliente1"_s);
    for (const char *nome : {"DBCheckBox1", "DBEdit33", "DBEdit31", "DBEdit32", "DBEdit29"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setEnabled(credito);
}

void Tf_cadcli::aplicarDireitos()
{
    aplicarDireitoDeCredito();
    const bool cobranca = m_contexto.ItemVisivel(u"Alterarendereocobranadocliente1"_s);
    PageControl1->setTabVisible(2, cobranca);
    PageControl1->setTabVisible(3, cobranca);
    const bool principais = m_contexto.ItemHabilitado(u"ClientesAlterarDadosPrincipais1"_s);
    for (const char *nome : {"DBEdit2", "DBEdit3", "DBEdit16"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setEnabled(principais);
}

void Tf_cadcli::carregar(const QString &codigo, const char *etapa, bool avisarAusente)
{
    m_etapaDaCarga = nullptr;
    try {
        carregarSemRastro(codigo, avisarAusente);
    } catch (const Error &e) {
        // The statement that failed names the step, when it was one of the
        // reads of the load; else the step that asked for the load.
        RastrearFalhaDaEtapa(QString::fromLatin1(m_etapaDaCarga ? m_etapaDaCarga : etapa), e);
        MensagemDoErro(e);
    }
    m_etapaDaCarga = nullptr;
}

void Tf_cadcli::carregarSemRastro(const QString &codigo, bool avisarAusente)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty() || t == u"-1"_s) {
        mostrarNovo();
        return;
    }
    bool numero = false;
    const int cdcli = t.toInt(&numero);
    CadastroDeCliente cadastro(m_contexto.DM().Conexao());
    m_etapaDaCarga = "DBEDIT1EXIT.DAOT_CLI.FIND";
    const std::optional<TT_CLI> lido = numero ? cadastro.Carregar(cdcli) : std::nullopt;
    if (!lido) {
        // A customer handed over without a row (one not saved yet) is a new
        // card, unsaid.
        if (!avisarAusente) {
            mostrarNovo();
            return;
        }
        // A deleted customer loads nothing and says nothing.
        if (!numero || !cadastro.Apagado(cdcli)) {
            MensagemOK(u"Cliente não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
            DBEdit1->setFocus();
        }
        return;
    }
    // The customer's payment condition with its description; a customer
    // without one shows none, never the one of the customer shown before.
    // Read before the card takes the customer, so that a failed read leaves
    // the card as it was (a save then cannot write it over this customer).
    const int condicao = lido->field(u"CNDPGTOCLI").toInt();
    m_etapaDaCarga = "DBEDIT1EXIT.DAOT_FPGTO.FIND";
    const QString descricaoDaCondicao = condicao > 0 ? ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao())
                                                           .NomeDaFormaDePagamento(condicao)
                                                           .value_or(QString())
                                                     : QString();
    m_etapaDaCarga = nullptr;
    m_cliente = *lido;
    Tag = false;
    if (m_cliente.field(u"TIPOCLI").toString().trimmed().isEmpty())
        m_cliente.setField(u"TIPOCLI", u"F"_s);
    m_estado = EstadoDaFicha::Edicao;
    edtFPGTO->setText(condicao > 0 ? QString::number(condicao) : QString());
    stDeFPGTO->setText(descricaoDaCondicao);
    edtcst->setText(m_cliente.field(u"CSTCLI").toString().trimmed());
    chkVenderPrecoCusto->setChecked(m_cliente.field(u"VenderPrecoCusto").toString() == u"S"_s);
    chkTemDireitoAoDesconto->setChecked(m_cliente.field(u"RECEBEDESCONTONOBOLETO").toString() == u"S"_s);
    chkBoxCredICMS->setChecked(m_cliente.field(u"CREDITAICMS").toString() == u"S"_s);
    m_percentualCarregado = m_cliente.field(u"PERCENTUALDESCONTONOBOLETO").value<Currency>();
    edtPercentualDescBoleto->setText(m_percentualCarregado.toString(2, false));
    edtFunrural->setText(m_cliente.field(u"DescFunRural").value<Currency>().toString(2, false));
    selecionarEntrada(cb_OrgaoGov, m_cliente.field(u"orgao_do_governo").toString());
    selecionarEntrada(cbTipoOPGov, m_cliente.field(u"tipo_op_gov").toString());
    chkSuframa_Ativa->setChecked(m_cliente.field(u"suframa_ativa").toString() == u"S"_s);
    edtPercRedGov->setText(Currency::fromDouble(m_cliente.field(u"perc_red_gov").toDouble()).toString(2, false));
    marcarDescontoAutorizado(m_cliente.field(u"DESCONTOAUTORIZADONO").toString());
    m_codcidcli = m_cliente.field(u"CODCIDCLI").toInt();
    m_codbaicli = m_cliente.field(u"CODBAICLI").toInt();
    mostrar(m_cliente);
    cbTipoCliExit();
    edtCPF_CNPJ->setText(m_cliente.field(u"CNPJ_CPFCLI").toString().trimmed());
    const QDateTime nascimento = m_cliente.field(u"NASCTOCLI").toDateTime();
    Edtnasctocli->setText(nascimento.isValid() ? nascimento.toString(u"dd/MM/yyyy"_s) : QString());
    m_validar = validarFlag();
    aplicarDireitos();
    mudou();
    PageControl1->setCurrentIndex(0);
}

void Tf_cadcli::DBEdit1Exit()
{
    const int atual = m_cliente.field(u"CDCLI").toInt();
    const QString t = DBEdit1->text().trimmed();
    if (atual > 0 && t == QString::number(atual))
        return;
    if (t.isEmpty() && m_estado == EstadoDaFicha::Insercao)
        return;
    carregar(t);
}

void Tf_cadcli::cbTipoCliExit()
{
    const bool empresa = cbTipoCli->currentText() == u"J"_s;
    lbDocumento->setText(empresa ? u"CNPJ"_s : u"CPF"_s);
    lbInscricao->setText(empresa ? u"I.E"_s : u"R.G"_s);
    const QString documento = TextFold::digitsOnly(edtCPF_CNPJ->text());
    edtCPF_CNPJ->setInputMask(QString::fromLatin1(empresa ? MascaraCNPJ : MascaraCPF));
    edtCPF_CNPJ->setText(documento);
    if (!empresa && m_estado == EstadoDaFicha::Insercao)
        editDe(u"INSC_RGCLI"_s)->setText(u"ISENTO"_s);
}

void Tf_cadcli::DBEdit2Exit()
{
    if (m_estado != EstadoDaFicha::Insercao)
        return;
    const QString nome = DBEdit2->text().trimmed();
    if (!nome.isEmpty() && DBEdit1->text().trimmed().isEmpty()
        && CadastroDeCliente(m_contexto.DM().Conexao()).MesmoNomeEDocumento(nome, TextFold::digitsOnly(edtCPF_CNPJ->text()))) {
        MensagemOK(u"Aviso cliente já cadastrado!!!"_s);
        mostrarDeNovo();
        return;
    }
    if (!nome.isEmpty() && DBEdit44->text().trimmed().isEmpty())
        DBEdit44->setText(DBEdit2->text());
}

void Tf_cadcli::edtCPF_CNPJExit()
{
    const QString documento = TextFold::digitsOnly(edtCPF_CNPJ->text());
    const QString nome = DBEdit2->text().trimmed();
    if (m_estado == EstadoDaFicha::Insercao && !nome.isEmpty() && DBEdit1->text().trimmed().isEmpty()
        && CadastroDeCliente(m_contexto.DM().Conexao()).MesmoNomeEDocumento(nome, documento)) {
        MensagemOK(u"Aviso cliente já cadastrado!!!"_s);
        mostrarDeNovo();
        return;
    }
    if (m_contexto.EmpresaAtual().field(u"TIPOEMP").toString().left(2) == u"08"_s || !validarFlag())
        return;
    const QString recusa = CadastroDeCliente::DocumentoRecusado(cbTipoCli->currentText(), documento);
    if (recusa.isEmpty())
        return;
    MensagemOK(recusa);
    voltarPara(edtCPF_CNPJ);
}

void Tf_cadcli::edtRG_CCAExit()
{
    if (m_estado != EstadoDaFicha::Insercao)
        return;
    QLineEdit *inscricao = editDe(u"INSC_RGCLI"_s);
    const QString documento = TextFold::digitsOnly(edtCPF_CNPJ->text());
    CadastroDeCliente cadastro(m_contexto.DM().Conexao());
    if (documento.contains(QRegularExpression(u"[^0]"_s))) {
        if (const std::optional<int> codigo = cadastro.MesmosDocumentos(documento, inscricao->text())) {
            // The customer is registered already: his card opens instead of
            // a second one.
            MensagemOK(u"Cliente já Cadastrado!"_s);
            m_alteracoes->limpar();
            DBEdit1->setText(QString::number(*codigo));
            carregar(DBEdit1->text());
            edtCPF_CNPJ->setText(m_cliente.field(u"CNPJ_CPFCLI").toString().trimmed());
            cbTipoCli->setFocus();
            voltarPara(DBEdit1);
            return;
        }
    }
    if (inscricao->text().trimmed().isEmpty()) {
        inscricao->setText(u"ISENTO"_s);
        mudou();
    }
    const QString registro = inscricao->text();
    if ((documento == u"00000000000"_s && registro == u"ISENTO"_s) || documento.isEmpty() || registro.isEmpty())
        return;
    AmbienteDaGravacao ambiente;
    const QString identico = GravacaoDoCliente(m_contexto.DM().Conexao(), ambiente).ClienteIdentico(documento, registro, -1);
    if (identico.isEmpty())
        return;
    MensagemOK(identico);
    voltarPara(edtCPF_CNPJ);
}

void Tf_cadcli::DBEdit35Exit()
{
    if (m_estado != EstadoDaFicha::Insercao || DBEdit35->text() != u"69000000"_s)
        return;
    recolher();
    const int consumidor = m_contexto.Sessao().codcons;
    CadastroDeCliente::CepGenerico(m_cliente, consumidor > 0 && m_cliente.field(u"CDCLI").toInt() == consumidor);
    mostrar(m_cliente);
}

void Tf_cadcli::enderecoDoCep(const char *cep, const char *const campos[4], bool principal)
{
    // An address is changed whole or not at all: a page whose street the
    // rights lock keeps its address.
    for (int i = 0; i < 4; ++i)
        if (const QLineEdit *e = editDe(QString::fromLatin1(campos[i])); e && !e->isEnabled())
            return;
    recolher();
    const QString codigo = m_cliente.field(QString::fromLatin1(cep)).toString();
    const std::optional<EnderecoAchado> a = BuscarEnderecoDoCep(m_contexto.DM().Conexao(), m_contexto.DM().ConsultaCep(),
                                                                codigo, principal, true);
    if (!a)
        return;
    const QString valores[4] = {a->endereco.toUpper(), a->bairro.toUpper(), a->cidade.toUpper(), a->uf.toUpper()};
    for (int i = 0; i < 4; ++i)
        m_cliente.setField(QString::fromLatin1(campos[i]), valores[i]);
    // The kept city and district codes follow the texts, whichever source
    // gave them: a code of the address there before would be saved with the
    // new one.
    if (principal)
        codigosDoEndereco(a->codigoDaCidade, a->bairro);
    else if (qstrcmp(cep, "CEPENT") == 0)
        // The delivery city's code is not kept from the lookup, and the one
        // of the city there before no longer names it: leaving the district
        // reads the city from its text again.
        m_codcident = 0;
    mostrar(m_cliente);
}

// The city code kept for the main address, and the code of that city's
// district (0 when the city or the district is not registered).
void Tf_cadcli::codigosDoEndereco(int codcid, const QString &bairro)
{
    m_codcidcli = codcid;
    m_codbaicli =
        codcid > 0 ? ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).BairroNaCidade(codcid, bairro).value_or(0)
                   : 0;
}

void Tf_cadcli::sbConsultaCEPClick()
{
    if (DBEdit35->text().trimmed().isEmpty())
        return;
    static const char *const campos[4] = {"ENDCLI", "BAICLI", "CIDCLI", "ESTCLI"};
    enderecoDoCep("CEPCLI", campos, true);
}

void Tf_cadcli::DBEdit36Exit()
{
    if (!ChkCepEnt->isChecked() && m_estado != EstadoDaFicha::Insercao)
        return;
    if (!cepParaConsultar(editDe(u"CEPENT"_s)->text()))
        return;
    static const char *const campos[4] = {"ENDENT", "BAIENT", "CIDENT", "ESTENT"};
    enderecoDoCep("CEPENT", campos, false);
}

void Tf_cadcli::DBEdit37Exit()
{
    if (!ChkCepCob->isChecked() && m_estado != EstadoDaFicha::Insercao)
        return;
    if (!cepParaConsultar(editDe(u"CEPCOB"_s)->text()))
        return;
    static const char *const campos[4] = {"ENDCOB", "BAICOB", "CIDCOB", "ESTCOB"};
    enderecoDoCep("CEPCOB", campos, false);
}

void Tf_cadcli::btnConsultarCNPJClick()
{
    const QString cnpj = TextFold::digitsOnly(edtCPF_CNPJ->text());
    if (cnpj.isEmpty())
        return;
    if (cbTipoCli->currentText() != u"J"_s) {
        MostraMensagem(u"Não é possível buscar informações de pessoas físicas!"_s);
        return;
    }
    const std::shared_ptr<shell::TDMRotinas> rotinas = shell::DMRotinas(m_contexto);
    if (!BuscarPessoaPeloCnpj(*rotinas, cnpj))
        return;
    recolher();
    // The registry changes nothing the rights lock: a stored customer's name
    // and trade name stay as they are for a user who may not change them.
    QHash<QString, QVariant> travados;
    for (const char *coluna : {"DECLI", "FANTCLI", "ENDCLI", "NUMCLI", "BAICLI", "CIDCLI", "ESTCLI", "CEPCLI",
                               "EMAILCLI", "DDDCLI", "FONECLI"})
        if (const QLineEdit *e = editDe(QString::fromLatin1(coluna)); e && !e->isEnabled())
            travados.insert(QString::fromLatin1(coluna), m_cliente.field(QString::fromLatin1(coluna)));
    PreencherPeloCnpj(m_cliente, rotinas->Pessoa);
    for (auto it = travados.cbegin(); it != travados.cend(); ++it)
        m_cliente.setField(it.key(), it.value());
    // The registry's city replaces the one there before: so do its codes.
    const QString cidade = m_cliente.field(u"CIDCLI").toString(), bairro = m_cliente.field(u"BAICLI").toString();
    codigosDoEndereco(ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao())
                          .CidadeNoEstado(cidade, m_cliente.field(u"ESTCLI").toString())
                          .value_or(0),
                      bairro);
    mostrar(m_cliente);
}

void Tf_cadcli::ConsultarCodigo(QLineEdit *campo)
{
    const ConsultaDoCampo *c = consultaDe(campo->objectName());
    if (!c)
        return;
    QList<shell::FiltroDaConsulta> filtros;
    if (campo == DBEdit1)
        filtros << shell::FiltroDaConsulta{u"isdeleted"_s, shell::FiltroDaConsulta::Operador::Igual, false};
    else if (campo->objectName() == u"DBEdit23"_s)
        filtros << shell::FiltroDaConsulta{u"entsai"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s};
    const QString valor = ConsultarCodigoNaTabela(m_contexto, QString::fromLatin1(c->tabela),
                                                  QString::fromLatin1(c->colunas).split(u','),
                                                  QString::fromUtf8(c->titulos).split(u'|'),
                                                  QString::fromLatin1(c->retorno), filtros);
    if (valor.isEmpty())
        return;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(campo))
            PageControl1->setCurrentIndex(i);
    campo->setText(valor);
    mudou();
    // The field takes the focus, so that leaving it shows the description
    // (or, for the code, loads the customer).
    campo->setFocus();
}

void Tf_cadcli::SpeedButton9Click()
{
    ConsultarCodigo(edtcst);
}

void Tf_cadcli::mostrarDescricao(QLineEdit *campo)
{
    const QString codigo = campo->text().trimmed();
    if (codigo.isEmpty())
        return;
    ConsultasDoCadastroDeClientes consultas(m_contexto.DM().Conexao());
    if (campo == edtFPGTO) {
        stDeFPGTO->setText(consultas.NomeDaFormaDePagamento(codigo.toInt()).value_or(QString()));
        return;
    }
    for (const DescricaoDoCampo &d : DescricoesDosCampos) {
        if (campo->objectName() != QLatin1String(d.campo))
            continue;
        const std::optional<QString> nome = (consultas.*(d.nome))(codigo);
        QLabel *rotulo = this->*(d.rotulo);
        if (!nome) {
            rotulo->clear();
            MensagemOK(u"Código Inválido!"_s);
            return;
        }
        rotulo->setText(*nome);
        return;
    }
}

void Tf_cadcli::voltarPara(QWidget *campo)
{
    // The field that lost the focus to a failed check must not be checked
    // in turn, or two failing fields would take the focus from each other
    // for ever.
    m_voltando = true;
    campo->setFocus();
    m_voltando = false;
}

int Tf_cadcli::cidade(const QString &nome, const QString &uf) const
{
    return ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).CidadeNoEstado(nome, uf).value_or(0);
}

void Tf_cadcli::PreencherLista(QLineEdit *campo)
{
    // The box offers what its table holds: the states, the cities of the
    // state typed, the districts of the city typed.
    ConsultasDoCadastroDeClientes consultas(m_contexto.DM().Conexao());
    const QStringList itens =
        campo == editDe(u"ESTCLI"_s)   ? consultas.SiglasDosEstados()
        : campo == editDe(u"CIDCLI"_s) ? consultas.CidadesDoEstado(editDe(u"ESTCLI"_s)->text())
                                       : consultas.BairrosDaCidade(
                                             cidade(editDe(u"CIDCLI"_s)->text(), editDe(u"ESTCLI"_s)->text()));
    auto *completar = qobject_cast<ui::CompletadorSemAcentos *>(campo->completer());
    if (!completar) {
        // A name is found typed with or without its accents.
        completar = new ui::CompletadorSemAcentos(campo);
        // Completed in the box itself: a popup would take the focus, and
        // leaving the box runs its checks.
        completar->setCompletionMode(QCompleter::InlineCompletion);
        campo->setCompleter(completar);
    }
    completar->setNomes(itens);
}

void Tf_cadcli::grafiaDaLista(QLineEdit *campo)
{
    // "SAO PAULO" typed, the register's "SÃO PAULO" kept.
    if (auto *completar = qobject_cast<ui::CompletadorSemAcentos *>(campo->completer()))
        if (const QString nome = completar->NomeDaLista(campo->text()); !nome.isEmpty() && nome != campo->text())
            campo->setText(nome);
}

bool Tf_cadcli::ufCadastrada(QLineEdit *uf)
{
    if (!ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).EstadoCadastrado(uf->text())) {
        MensagemOK(u"UF não Cadastrada!"_s);
        voltarPara(uf);
        return false;
    }
    return true;
}

bool Tf_cadcli::DBufExit()
{
    return ufCadastrada(editDe(u"ESTCLI"_s));
}

bool Tf_cadcli::dbcidExit()
{
    grafiaDaLista(editDe(u"CIDCLI"_s));
    const int codigo = cidade(editDe(u"CIDCLI"_s)->text(), editDe(u"ESTCLI"_s)->text());
    if (codigo == 0) {
        MensagemOK(u"Cidade ou Estado incorretos!!!"_s);
        voltarPara(editDe(u"CIDCLI"_s));
        return false;
    }
    m_codcidcli = codigo;
    return true;
}

bool Tf_cadcli::dbbaiExit()
{
    grafiaDaLista(editDe(u"BAICLI"_s));
    const int codigo = cidade(editDe(u"CIDCLI"_s)->text(), editDe(u"ESTCLI"_s)->text());
    if (codigo == 0) {
        MensagemOK(u"Cidade ou Estado incorretos!!!"_s);
        voltarPara(editDe(u"ESTCLI"_s));
        return false;
    }
    m_codcidcli = codigo;
    const QString bairro = editDe(u"BAICLI"_s)->text().trimmed();
    if (bairro.isEmpty()) {
        // Nothing to register: an empty district names no row.
        m_codbaicli = 0;
        return true;
    }
    const std::optional<int> achado =
        ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).BairroNaCidade(codigo, bairro);
    if (achado) {
        m_codbaicli = *achado;
    } else {
        try {
            m_codbaicli = m_contexto.DM()
                              .Enderecos()
                              .PutBairro(QString::number(codigo), bairro, TextFold::digitsOnly(DBEdit35->text()))
                              .toInt();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
    }
    editDe(u"DDDCLI"_s)->setFocus();
    return true;
}

bool Tf_cadcli::DBEdit20Exit()
{
    QLineEdit *cid = editDe(u"CIDENT"_s);
    if (cid->text().trimmed().isEmpty()) {
        m_codcident = 0;
        return true;
    }
    const int codigo = cidade(cid->text(), editDe(u"ESTENT"_s)->text());
    if (codigo == 0) {
        MensagemOK(u"Cidade ou Estado incorretos!!!"_s);
        voltarPara(cid);
        return false;
    }
    m_codcident = codigo;
    return true;
}

bool Tf_cadcli::DBEdit21Exit()
{
    QLineEdit *uf = editDe(u"ESTENT"_s);
    if (uf->text().trimmed().isEmpty())
        return true;
    if (!ufCadastrada(uf))
        return false;
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    editDe(u"CFOPCLI"_s)->setText(CfopPelaUfDeEntrega(uf->text(), empresa.ESTEMP(), empresa.REGFISC()));
    mudou();
    return true;
}

void Tf_cadcli::edtcstExit()
{
    if (edtcst->text().trimmed().isEmpty())
        return;
    const QString cfop =
        CfopPeloCst(m_contexto.DM().Conexao(), edtcst->text(), m_cliente.field(u"CDCLI").toInt(),
                    m_cliente.field(u"CDEMP").toInt(), m_contexto.EmpresaAtual().ESTEMP());
    if (cfop.isEmpty())
        return;
    editDe(u"CFOPCLI"_s)->setText(cfop);
    mudou();
}

bool Tf_cadcli::DBEdit19Exit()
{
    const QString bairro = editDe(u"BAIENT"_s)->text().trimmed();
    if (bairro.isEmpty())
        return true;
    if (m_codcident == 0)
        m_codcident = cidade(editDe(u"CIDENT"_s)->text(), editDe(u"ESTENT"_s)->text());
    if (m_codcident == 0)
        return true;
    if (ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).BairroNaCidade(m_codcident, bairro))
        return true;
    MensagemOK(u"Bairro não Cadastrado!!!"_s);
    try {
        auto cadastro = shell::CriarTela<Tf_cadbai>(m_contexto, u"Tf_cadbai", m_contexto, this);
        cadastro->Tag = 1;
        cadastro->debai = bairro;
        cadastro->codcid = QString::number(m_codcident);
        cadastro->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    return false;
}

void Tf_cadcli::incluirNoCadastro(QLineEdit *campo)
{
    if (campo == editDe(u"BAICLI"_s)) {
        if (!m_contexto.ItemHabilitado(u"Bairros1"_s))
            return;
        const int codigo = cidade(editDe(u"CIDCLI"_s)->text(), editDe(u"ESTCLI"_s)->text());
        if (codigo == 0) {
            MensagemOK(u"Cidade ou Estado incorretos!!!"_s);
            return;
        }
        try {
            auto cadastro = shell::CriarTela<Tf_cadbai>(m_contexto, u"Tf_cadbai", m_contexto, this);
            cadastro->Tag = 1;
            cadastro->debai = campo->text().trimmed();
            cadastro->codcid = QString::number(codigo);
            cadastro->exec();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        return;
    }
    if (!m_contexto.ItemHabilitado(u"Cidades1"_s))
        return;
    const shell::RegistroDeTelas &telas = m_contexto.Telas();
    if (!telas.existe(u"TF_Cadcid"_s)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Cidades"_s));
        return;
    }
    ExecutarTelaEDescartar(telas.criar(u"TF_Cadcid"_s, m_contexto, this));
}

void Tf_cadcli::BitBtn1Click()
{
    mostrarDeNovo();
    DBEdit1->setFocus();
}

void Tf_cadcli::mostrarDeNovo(const QString &codigo)
{
    // Showing the card again reads the companies again and chooses the
    // first, as opening the form does: the company chosen for the customer
    // shown before is not carried to the next one.
    try {
        const QList<int> empresas = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).CodigosDasEmpresas();
        cbempcad->clear();
        for (const int cdemp : empresas)
            cbempcad->addItem(QString::number(cdemp), cdemp);
        cbempcad->setCurrentIndex(cbempcad->count() > 0 ? 0 : -1);
    } catch (const Error &e) {
        RastrearFalhaDaEtapa(u"FORM_SHOW.QEMPRESAS.OPEN"_s, e);
        MensagemDoErro(e);
    }
    if (codigo.isEmpty())
        mostrarNovo();
    else
        carregar(codigo);
}

void Tf_cadcli::BitBtn4Click()
{
    if (!Tag && !MensagemSimNao(u"Deseja importar os dados do endereço padrão para o de entrega?"_s))
        return;
    recolher();
    CadastroDeCliente::OMesmoEntrega(m_cliente);
    mostrar(m_cliente);
}

void Tf_cadcli::BitBtn6Click()
{
    if (!Tag && !MensagemSimNao(u"Deseja importar os dados do endereço padrão para o de cobrança?"_s))
        return;
    recolher();
    CadastroDeCliente::OMesmoCobranca(m_cliente);
    mostrar(m_cliente);
}

void Tf_cadcli::focar(const QString &coluna)
{
    QWidget *alvo = coluna == u"TIPOCLI"_s ? static_cast<QWidget *>(cbTipoCli)
                    : coluna == u"CNPJ_CPFCLI"_s ? static_cast<QWidget *>(edtCPF_CNPJ)
                    : coluna == u"NASCTOCLI"_s   ? static_cast<QWidget *>(Edtnasctocli)
                                                 : editDe(coluna);
    if (!alvo)
        return;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(alvo))
            PageControl1->setCurrentIndex(i);
    alvo->setFocus();
}

bool Tf_cadcli::numerosDigitadosValidos()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const orm::ColumnDef *d = ColunaDoRegistro(m_cliente, it.key());
        if (!d || it.value()->isReadOnly() || NumeroDoCampo(it.value()->text(), d->type))
            continue;
        MensagemOK(u"'%1' não é um número válido."_s.arg(it.value()->text().trimmed()));
        focar(it.key());
        return false;
    }
    return true;
}

void Tf_cadcli::BitBtn2Click()
{
    // A number the column cannot hold is refused before anything is read
    // from the card, so nothing typed is lost and nothing is written.
    if (!numerosDigitadosValidos())
        return;
    recolher();
    FichaDoCliente f;
    f.cliente = m_cliente;
    f.estado = m_estado;
    f.documento = TextFold::digitsOnly(edtCPF_CNPJ->text());
    f.nascimento = Edtnasctocli->text();
    f.exclusivo = DBCheckBox4->isChecked();
    f.compraAtacado = DBCheckBox5->isChecked();
    f.temDesconto = chkTemDireitoAoDesconto->isChecked();
    f.antecipado = rbAntecipado->isChecked();
    f.creditaIcms = chkBoxCredICMS->isChecked();
    f.venderPrecoCusto = chkVenderPrecoCusto->isChecked();
    f.suframaAtiva = chkSuframa_Ativa->isChecked();
    // A box showing no entry holds a stored value its list does not have:
    // kept as stored, for the user to choose another entry or the blank one.
    const auto daCaixa = [this](const QComboBox *c, const char *coluna) {
        return c->currentIndex() < 0 ? m_cliente.field(QString::fromLatin1(coluna)).toString() : c->currentText();
    };
    f.orgaoDoGoverno = daCaixa(cb_OrgaoGov, "orgao_do_governo");
    f.tipoOperacaoGoverno = daCaixa(cbTipoOPGov, "tipo_op_gov");
    if (edtPercRedGov->text().trimmed().isEmpty())
        edtPercRedGov->setText(u"0,00"_s);
    // The percents are shown with two decimals; one left as shown keeps the
    // value loaded, so that a save changing something else neither rounds
    // it nor, for the boleto discount, recomputes the open titles.
    const auto comoCarregado = [](const QLineEdit *e, Currency carregado) {
        return e->text().trimmed() == carregado.toString(2, false) ? carregado.toString(Currency::Decimals, false)
                                                                   : e->text();
    };
    f.percentualReducaoGoverno =
        comoCarregado(edtPercRedGov, Currency::fromDouble(m_cliente.field(u"perc_red_gov").toDouble()));
    f.percentualDesconto = comoCarregado(edtPercentualDescBoleto, m_percentualCarregado);
    f.funrural = comoCarregado(edtFunrural, m_cliente.field(u"DescFunRural").value<Currency>());
    f.condicaoPagamento = edtFPGTO->text();
    f.cst = edtcst->text();
    f.diaVencimento = cbdia->currentIndex();
    f.codcidcli = m_codcidcli;
    f.codbaicli = m_codbaicli;
    f.percentualCarregado = m_percentualCarregado;
    f.empresaCadastro = cbempcad->currentData().toInt();

    AmbienteDaGravacao a;
    a.usuario = m_contexto.UsuarioAtual().CDUSU();
    a.hostname = NomeDoComputador();
    a.ip = IpLocal();
    a.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    a.replica = m_contexto.Sessao().replicaSN != u"N"_s;
    a.valcadcli = validarFlag();
    a.agora = m_contexto.Relogio().now();
    const bool semPergunta = Tag;
    GravacaoDoCliente g(m_contexto.DM().Conexao(), a);
    try {
        const bool gravou = g.Salvar(f, m_validar, [&](TT_CLI &c) {
            if (c.field(u"ENDENT").toString().isEmpty()
                && (semPergunta || MensagemSimNao(u"Deseja importar os dados do endereço padrão para o de entrega?"_s)))
                CadastroDeCliente::OMesmoEntrega(c);
            if (c.field(u"ENDCOB").toString().isEmpty()
                && (semPergunta
                    || MensagemSimNao(u"Deseja importar os dados do endereço padrão para o de cobrança?"_s)))
                CadastroDeCliente::OMesmoCobranca(c);
        });
        if (!gravou)
            return;
    } catch (const RecusaDoCliente &e) {
        m_cliente = f.cliente;
        MensagemOK(e.message());
        focar(e.campo());
        return;
    } catch (const Error &e) {
        // Nothing of the save stays (it runs in one transaction); a failure
        // while the addresses were written is traced under its step, for
        // support to tell which address could not be kept.
        if (!g.EtapaDaFalha().isEmpty())
            RastrearFalhaDaEtapa(g.EtapaDaFalha(), e);
        MensagemDoErro(e);
        return;
    }
    m_cliente = f.cliente;
    m_devolvido = f.cliente;
    m_percentualCarregado = m_cliente.field(u"PERCENTUALDESCONTONOBOLETO").value<Currency>();
    mostrar(m_cliente);
    m_estado = EstadoDaFicha::Consulta;
    aplicarDireitosDoNome();
    lbSituacao->setText(u"Cliente %1 gravado às %2."_s.arg(m_cliente.field(u"CDCLI").toInt())
                            .arg(m_contexto.Relogio().now().toString(u"HH:mm:ss"_s)));
}

void Tf_cadcli::BitBtn3Click()
{
    if (!MensagemSimNao(u"Deseja excluir este cliente?"_s))
        return;
    const QString codigo = DBEdit1->text().trimmed();
    try {
        CadastroDeCliente(m_contexto.DM().Conexao())
            .Excluir(codigo.toInt(), cbempcad->currentData().toInt(), m_contexto.UsuarioAtual().CDUSU(),
                     NomeDoComputador());
    } catch (const Error &e) {
        MensagemOK(e.message());
        mostrarDeNovo(codigo);
        DBEdit1->setFocus();
        return;
    }
    mostrarDeNovo();
    DBEdit1->setFocus();
}

void Tf_cadcli::BitBtn7Click()
{
    // The customer's financial record, for the code on screen.
    std::unique_ptr<QWidget> ficha(m_contexto.Telas().criar(u"TF_FichaFinanc"_s, m_contexto, this));
    if (!ficha) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Ficha Financeira"_s));
        return;
    }
    ficha->setProperty("cliente", DBEdit1->text().trimmed());
    try {
        if (auto *d = qobject_cast<QDialog *>(ficha.get()))
            d->exec();
    } catch (const Error &) {
        // What goes wrong inside the record stays there.
    }
}

int Tf_cadcli::codigoMostrado() const
{
    return m_cliente.field(u"CDCLI").toInt();
}

void Tf_cadcli::mostrarCodigo(int codigo)
{
    DBEdit1->setText(codigo > 0 ? QString::number(codigo) : QString());
    carregar(DBEdit1->text(), "FORM_SHOW.QVIEW.OPEN.CODIGO");
}

int Tf_cadcli::empresaDoCadastro() const
{
    return cbempcad->currentData().toInt();
}

void Tf_cadcli::escolherEmpresa(int cdemp)
{
    if (const int i = cbempcad->findData(cdemp); i >= 0)
        cbempcad->setCurrentIndex(i);
}

TT_CLI Tf_cadcli::execute(const TT_CLI &cliente)
{
    m_devolvido = cliente;
    const int codigo = cliente.field(u"CDCLI").toInt();
    carregar(codigo > 0 ? QString::number(codigo) : QString(), "FORM_SHOW.QVIEW.OPEN.CODIGO", false);
    exec();
    return m_devolvido;
}

bool Tf_cadcli::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (m_voltando)
            return false;
        if (objeto == DBEdit1)
            DBEdit1Exit();
        else if (objeto == cbTipoCli)
            cbTipoCliExit();
        else if (objeto == DBEdit2)
            DBEdit2Exit();
        else if (objeto == DBEdit35)
            DBEdit35Exit();
        else if (objeto == edtCPF_CNPJ)
            edtCPF_CNPJExit();
        else if (objeto == edtRG_CCA)
            edtRG_CCAExit();
        else if (objeto == editDe(u"CEPENT"_s))
            DBEdit36Exit();
        else if (objeto == editDe(u"CEPCOB"_s))
            DBEdit37Exit();
        else if (objeto == editDe(u"ESTCLI"_s))
            DBufExit();
        else if (objeto == editDe(u"CIDCLI"_s))
            dbcidExit();
        else if (objeto == editDe(u"BAICLI"_s))
            dbbaiExit();
        else if (objeto == editDe(u"CIDENT"_s))
            DBEdit20Exit();
        else if (objeto == editDe(u"BAIENT"_s))
            DBEdit19Exit();
        else if (objeto == editDe(u"ESTENT"_s))
            DBEdit21Exit();
        else if (objeto == edtcst)
            edtcstExit();
        else if (objeto == edtFPGTO || objeto == editDe(u"CODVENCLI"_s) || objeto == editDe(u"PRECPRA"_s)
                 || objeto == editDe(u"PORTCLI"_s) || objeto == editDe(u"CODBLOQ"_s))
            mostrarDescricao(static_cast<QLineEdit *>(objeto));
        else if (objeto == edtPercentualDescBoleto || objeto == edtFunrural || objeto == edtPercRedGov
                 || objeto == editDe(u"LMTCREDCLI"_s)) {
            auto *e = static_cast<QLineEdit *>(objeto);
            e->setText(FormatarValorEdit(e->text()));
        } else if (objeto == Edtnasctocli) {
            const QString t = TextFold::digitsOnly(Edtnasctocli->text());
            if (!t.isEmpty() && !QDate::fromString(Edtnasctocli->text(), u"dd/MM/yyyy"_s).isValid()) {
                MensagemOK(u"Data inválida"_s);
                Edtnasctocli->setFocus();
            }
        } else if (objeto == editDe(u"ALIQINTERNA"_s)) {
            BitBtn2->setFocus();
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn
        && (objeto == editDe(u"ESTCLI"_s) || objeto == editDe(u"CIDCLI"_s) || objeto == editDe(u"BAICLI"_s))) {
        PreencherLista(static_cast<QLineEdit *>(objeto));
        return false;
    }
    // Entering the name of a card being typed or edited: a blank
    // registration (identity document) is "ISENTO".
    if (evento->type() == QEvent::FocusIn && objeto == DBEdit2 && m_estado != EstadoDaFicha::Consulta) {
        if (editDe(u"INSC_RGCLI"_s)->text().trimmed().isEmpty())
            editDe(u"INSC_RGCLI"_s)->setText(u"ISENTO"_s);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_F2) {
        if (auto *e = qobject_cast<QLineEdit *>(objeto); e && consultaDe(e->objectName())) {
            ConsultarCodigo(e);
            return true;
        }
    }
    if (k->text() == u"+"_s && (objeto == editDe(u"CIDCLI"_s) || objeto == editDe(u"BAICLI"_s))) {
        incluirNoCadastro(static_cast<QLineEdit *>(objeto));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers
