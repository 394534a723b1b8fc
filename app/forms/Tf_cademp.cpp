/*
 * Edits the companies on a screen built from tables: the entries of Campos, Marcas, Listas, SimNao
 * and Impressoras become controls kept in m_campos by column name. mostrar and recolher walk the
 * same tables to carry values between the controls and m_telas, the companies in memory, where
 * m_atual is the one shown or -1. Moving to another company first collects the controls into the
 * row being left; BitBtn3Click writes the row shown and reloads them all. m_mostrando and
 * m_sincronizandoRegime mark changes made by code, so that handlers do not take them for the
 * user's.
 */
#include "app/forms/Tf_cademp.h"

#include "fiscal/nfse/core/SistemaDaCidadeNFSe.h"

#include "core/ui/TeclasDaTela.h"
#include "core/shell/CidadesRegistradas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/CadastroDeEmpresas.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeImpressoras.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TDMRotinas.h"
#include "core/ui/CompletadorSemAcentos.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/Setting.h"
#include "core/util/Texts.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"
#include "core/entities/TT_EMP.h"

#include <QScopedValueRollback>
#include <QCheckBox>
#include <QCompleter>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx::app::forms {

using namespace Qt::StringLiterals;

namespace {

// The kind decides how montar builds the box, how mostrar formats the stored value and how
// recolher reads it back, so a new kind has to be considered in all three.
enum class Tipo : std::uint8_t {
    Texto,
    Maiusculas,
    Minusculas,
    Digitos,    // digits typed only
    Percentual, // shown "1.234,50"
    Inteiro,
    Segredo,    // typed masked, never shown
    Pasta,      // "..." picks a folder
    Arquivo,    // "..." picks a picture file
    Certificado // "..." picks a ".pfx" file
};

// One edit of the screen. aba is the tab, 0 to 2; coluna is the row's field name and also the
// box's object name; tamanho is the longest text it takes. Inside the class the name Campo means
// the method, so the loops there take these entries with auto.
struct Campo
{
    int aba;
    const char *caption;
    const char *coluna;
    Tipo tipo;
    int tamanho;
    // The group box the field stands in on its tab, none when null.
    const char *grupo = nullptr;
};

// The edits of the three tabs, in the order they are laid out.
const Campo Campos[] = {
    {0, "CNPJ", "CNPJEMP", Tipo::Digitos, 18},
    {0, "I.E", "IEEMP", Tipo::Digitos, 15},
    {0, "I.M", "INSCMUN", Tipo::Digitos, 10},
    {0, "N. Fantasia:", "FANTEMP", Tipo::Maiusculas, 60},
    {0, "Razão Social", "DEEMP", Tipo::Maiusculas, 60},
    {0, "Apelido", "APELIDO", Tipo::Maiusculas, 30},
    {0, "Endereço", "ENDEMP", Tipo::Maiusculas, 60},
    {0, "Nª", "NUMEMP", Tipo::Maiusculas, 20},
    {0, "Bairro", "BAIEMP", Tipo::Maiusculas, 30},
    {0, "Cidade", "CIDEMP", Tipo::Maiusculas, 30},
    {0, "UF", "ESTEMP", Tipo::Maiusculas, 2},
    {0, "CEP", "CEPEMP", Tipo::Maiusculas, 11},
    {0, "DDD", "DDDEMP", Tipo::Maiusculas, 3},
    {0, "Fone", "FONEMP", Tipo::Maiusculas, 10},
    {0, "Fax", "FAXEMP", Tipo::Maiusculas, 10},
    {0, "Site", "WWWEMP", Tipo::Minusculas, 50},
    {0, "E-mail", "EMAILEMP", Tipo::Minusculas, 40},
    {0, "Taxa de Entrega", "Taxa_Entrega", Tipo::Percentual, 20},
    {0, "C. Op.:", "CUSTOPER", Tipo::Percentual, 20, "Custos de venda"},
    {0, "Trib. Fed.:", "IMPSTVEN", Tipo::Percentual, 20, "Custos de venda"},
    {0, "PisCofins:", "PISCOFINS", Tipo::Percentual, 20, "Custos de venda"},
    {1, "Última NFS", "ULTNFSV", Tipo::Inteiro, 10},
    {1, "Série:", "SERNFSV", Tipo::Inteiro, 5},
    {1, "Modelo:", "MODNFSV", Tipo::Inteiro, 5},
    {1, "Última NFe", "ULTNFEMP", Tipo::Inteiro, 10},
    {1, "Série:", "SERIENFE", Tipo::Texto, 5},
    {1, "Modelo:", "MODELO", Tipo::Inteiro, 5},
    {1, "Última NFC", "ULTNFC", Tipo::Inteiro, 10},
    {1, "Série:", "SERIENFC", Tipo::Inteiro, 5},
    {1, "Modelo:", "MODELONFC", Tipo::Inteiro, 5},
    {1, "Contato", "CONTEMP", Tipo::Maiusculas, 30},
    {1, "Msg Nota", "MSNFIXANF", Tipo::Texto, 100},
    {1, "CSC:", "NRTOKEN", Tipo::Segredo, 120},
    {1, "ID. CSC:", "IDCSC", Tipo::Inteiro, 10},
    {1, "Multa/dia (%)", "MULAPV", Tipo::Percentual, 20},
    {1, "Juros(%)", "JURDIA", Tipo::Percentual, 20},
    {1, "Protestar:", "DIASPROTESTO", Tipo::Inteiro, 5},
    {1, "Aliq.ISS", "ALIQISS", Tipo::Percentual, 20},
    {1, "Salvar NF-e em:", "CAMINHONFE", Tipo::Pasta, 60},
    {1, "Salvar NFC-e em:", "CAMINHONFC", Tipo::Pasta, 60},
    {1, "Salvar NFS-e em:", "CAMINHONFS", Tipo::Pasta, 60},
    {1, "Logo Nota Fiscal", "LOGONFE", Tipo::Arquivo, 200},
    {1, "Aliq. ICMS %", "ALIQINTERNA", Tipo::Percentual, 20},
    {1, "SubsTrib.%:", "PERSUBSTRIB", Tipo::Percentual, 20},
    {1, "Caminho do Certificado:", "CAMINHODOCERTIFICADO", Tipo::Certificado, 120},
    {1, "Senha:", "SENHADOCERTIFICADO", Tipo::Segredo, 60},
    {1, "Núm. Série Certificado", "CERTIFICADO", Tipo::Texto, 60},
    {1, "Schema:", "PATHDOPROVEDOR", Tipo::Pasta, 120},
    {1, "Logo da NFSe", "LOGONFS", Tipo::Arquivo, 180},
    {1, "Logo da Prefeitura", "LOGOPREFEITURA", Tipo::Arquivo, 180},
    {1, "Prefeitura:", "PREFEITURA", Tipo::Texto, 180},
    {1, "CNPJ. Prefeitura:", "CNPJPREFEITURA", Tipo::Texto, 18},
    {1, "Login:", "USERWEB", Tipo::Texto, 40},
    {1, "Senha: ", "SENHAWEB", Tipo::Segredo, 120},
    {1, "Frase Secreta:", "FRASESECWEB", Tipo::Segredo, 120},
    {1, "Chave:", "CHAVEACESSOWEB", Tipo::Segredo, 120},
    {1, "Autorização:", "CHAVEAUTORIZWEB", Tipo::Segredo, 180},
    {2, "Logo Recibo e Orçamento:", "LOCALLOGO", Tipo::Arquivo, 60},
    {2, "Conta Débito de Vendas de Mercadorias:", "CONTABIL", Tipo::Texto, 14, "Integração Contábil"},
};

// The boxes stored "S"/"N" in their column, by tab.
struct Marca
{
    int aba;
    const char *caption;
    const char *coluna;
};
// The order is the order on the screen, three boxes to a line on each tab. recolher writes "S" or
// "N" for each of them, so a column that held anything else becomes "N" once the company is
// collected.
const Marca Marcas[] = {
    {0, "Pedir taxa de entrega", "PEDIRTXDEENTREGA"},
    {1, "Vuveri: emitir pelo portal NFSA-RE", "USANFSAREVUVERI"},
    {2, "Receber NFE por XML", "RecNotaPorXML"},
    {2, "Saltar página", "SALTARPAGPED"},
    {2, "Destacar Imediata", "DESTIMED"},
    {2, "Industria", "INDUSTRIA"},
    {2, "Matriz", "MATRIZ"},
    {2, "Imprimir Subst.-Tributária", "IMPSUBS"},
    {2, "Centro Distribuição", "CD"},
    {2, "Bloqueia Venda Remota", "BLOQVENREM"},
    {2, "Bloquear Venda no PDV", "BLOQUEARVENDAPDV"},
    {2, "Representação", "REPRESN"},
    {2, "Carrega Último Preço", "CARREGAULTPRCVEN"},
    {2, "Revende Insumo Reciclável", "REVINSREC"},
    {2, "Promoção por Tipo de Pgto", "PROMOTPGSN"},
    {2, "Prioriza Estoque Local", "ESTLOCSN"},
    {2, "Imprime Mat. Prima no P.V.", "IMPMPNOPV"},
    {2, "Ver Preço Mat. Prima no P.V.", "VERPRCMP"},
    {2, "Negar Venda Sem saldo no PDV", "BLOQITEMSEMSALDOPDV"},
    {2, "Prioriza Serviço", "SEMNFCE"},
    {2, "Pedir DDD na Consulta por Telefone", "PEDIRDDD"},
    {2, "Autoriza Venda Fora da Embalagem", "AUTVENDABXQTEEMB"},
    {2, "Controla  Comanda", "CONTROLASAIDADACOMANDA"},
    {2, "Leitor De Barras Modo 2", "LERBARRASMOD2"},
    {2, "Imprimir p/ Emp Incent.", "IMPINCENTIV"},
    {2, "Ver CD", "VERCD"},
    {2, "Consulta Cliente P/ Fone", "CONSULTARFONE"},
    {2, "Imprime recibo no CX", "IMPRECCX"},
    {2, "Pede Cadastro de O.S.", "PEDCADOS"},
    {2, "Comissão por Atendente", "COMPORATD"},
    {2, "Imprimir Taxa de Entrega no NFC", "IMPRIMIRTXDEENTNONFC"},
    {2, "Agenda Por Hora", "AGENDAPORHORA"},
    {2, "Trabalha com Coleta", "TRABCOLETA"},
    {2, "Posvenda pelo Cliente", "POSVENDAPORCLIENTE"},
    {2, "PDV no Modo Ficha", "PDVMODOFICHA"},
    {2, "Logo Expandida", "LOGOEXPANDIDASN"},
    {2, "Comissão Por Markup", "COMISSAOPORMARKUP"},
    {2, "Receber Contas no Caixa", "FINPELOCX"},
    {2, "Consulta Pedidos P/ NrComanda", "CONSPEDPORNRCOMAN"},
    {2, "Faturamento P/ Nota Fiscal", "FaturamentoPorNF"},
};

// The combos whose text is the column's value.
struct Lista
{
    int aba;
    const char *caption;
    const char *coluna;
    QStringList itens;
    // An editable combo can show and keep a stored text that is not among its items; a fixed one
    // cannot, and mostrar picks a fallback for it.
    bool editavel;
};
// Built at the first call and kept, because the items are strings and one list comes from
// CadastroDeEmpresas.
const QList<Lista> &Listas()
{
    static const QList<Lista> l{
        {1, "Regime Fiscal:", "REGFISC", {u"SN"_s, u"LP"_s, u"LR"_s}, true},
        {1, "Regime ISS", "REGESPTR",
         {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s, u"08"_s, u"09"_s, u"10"_s, u"11"_s, u"12"_s,
          u"13"_s, u"14"_s},
         true},
        {2, "Situação Impressão", "STIMPEXP", {u"TODAS"_s, u"IMEDIATA"_s, u"ENTREGAR"_s, u"VEM BUSCAR"_s}, false},
        {2, "PDV POR:", "PDVPORCOD", {QString(), u"CODIGO DE BARRAS"_s, u"CODIGO"_s, u"DESCRICAO"_s}, false},
        {2, "Tipo.:", "TIPOEMP", shell::CadastroDeEmpresas::TiposDeEmpresa(), false},
    };
    return l;
}

// The choices of two buttons, "Sim" stored "S" and "Não" stored "N".
const char *const SimNao[][2] = {
    {"Emite boletos na NF?", "IMPBOLSN"},
    {"  Empresa atacadista  ", "ATACADISTA"},
};

// Each combo shows a printer's description but carries its location as the item's data, and the
// location is what the column stores.
const char *const Impressoras[][2] = {
    {"Impressora Expedição", "IMPEXPED"},
    {"Impressora Imediata", "IMPIMEDI"},
    {"Impressora PDV", "IMPRESSORAPDV"},
};

// Column names are written in mixed case in the tables, so the maps use upper case: "Taxa_Entrega"
// is stored and found as "TAXA_ENTREGA".
QString chave(const QString &coluna)
{
    return coluna.toUpper();
}

// With tresCasas, 0.033 differs from its two-place rounding 0.03 and is shown with three decimals,
// while 2.5 rounds to the same value both ways and is shown with two. Without the flag the text
// has two decimals.
QString percentualMostrado(const QVariant &v, bool tresCasas)
{
    const Currency c = Currency::fromVariant(v);
    // Up to three decimals where the third one is used.
    if (tresCasas && c.roundedHalfAwayFromZero(3) != c.roundedHalfAwayFromZero(2))
        return c.toString(3);
    return c.toString(2);
}

} // namespace

Tf_cademp::Tf_cademp(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent)
    , m_ctx(contexto)
    , m_conexao(contexto.DM().Conexao())
    , m_cadastro(std::make_unique<shell::CadastroDeEmpresas>(m_conexao))
{
    setObjectName(u"f_cademp"_s);
    setWindowTitle(u"Cadastro de Empresas/Filiais"_s);
    // The pickers are held as functions and called through the members. Both give an empty text
    // when the user cancels.
    EscolherArquivo = [this](const QString &filtro) {
        return QFileDialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath(), filtro);
    };
    EscolherPasta = [this] { return QFileDialog::getExistingDirectory(this, u"Selecione a pasta."_s); };
    montar();
}

// Defined here, where CadastroDeEmpresas is a complete type, as the unique_ptr needs in order to
// delete it.
Tf_cademp::~Tf_cademp() = default;

QWidget *Tf_cademp::Campo(const QString &coluna) const
{
    // An unknown column gives null. Most callers cast and use the result straight away, so each
    // column they name must have been put in m_campos by montar.
    const auto it = m_campos.find(chave(coluna));
    return it == m_campos.end() ? nullptr : it->second;
}

// Creates all the controls once, in the order they stand on the screen, connects them and ends by
// loading the data. Controls made from the tables go into m_campos; those made one by one are
// members that mostrar and recolher handle by name.
void Tf_cademp::montar()
{
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    QFormLayout *formularios[3];
    QGridLayout *marcas[3];
    const char *titulos[] = {"Dados Principais", "Dados Fiscais", "Configurações"};
    // The group boxes of a tab, made at their first field and placed where
    // that field would have stood.
    std::map<QString, QFormLayout *> grupos;
    // Gives the form a field belongs in: the tab's own, or that of its group box. The boxes are
    // found by title alone, so the same title on two tabs would put both sets of fields in the box
    // of the first.
    const auto formularioDoCampo = [&](int aba, const char *grupo) {
        if (!grupo)
            return formularios[aba];
        const QString titulo = QString::fromUtf8(grupo);
        // A title not seen before gets a null entry here, and the reference lets the block below
        // fill it in the map.
        QFormLayout *&g = grupos[titulo];
        if (!g) {
            auto *caixa = new QGroupBox(titulo, this);
            g = new QFormLayout(caixa);
            formularios[aba]->addRow(caixa);
        }
        return g;
    };
    // Each tab scrolls and stacks the form, then the grid of check boxes; the stretch at the end
    // keeps both at the top.
    for (int a = 0; a < 3; ++a) {
        auto *rolagem = new QScrollArea(PageControl1);
        rolagem->setWidgetResizable(true);
        auto *pagina = new QWidget(rolagem);
        auto *lay = new QVBoxLayout(pagina);
        formularios[a] = new QFormLayout;
        marcas[a] = new QGridLayout;
        lay->addLayout(formularios[a]);
        lay->addLayout(marcas[a]);
        lay->addStretch();
        rolagem->setWidget(pagina);
        PageControl1->addTab(rolagem, QString::fromUtf8(titulos[a]));
    }

    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(u"cdemp"_s);
    formularios[0]->addRow(u"Código"_s, edCodigo);
    cbPessoa = new QComboBox(this);
    cbPessoa->addItems({u"JURIDICA"_s, u"FISICA"_s});
    formularios[0]->addRow(u"Pessoa:"_s, cbPessoa);
    cbMatriz = new QComboBox(this);
    formularios[0]->addRow(u"Matriz"_s, cbMatriz);

    for (const auto &c : Campos) {
        auto *e = new QLineEdit(this);
        const QString coluna = QString::fromLatin1(c.coluna);
        e->setObjectName(coluna);
        e->setMaxLength(c.tamanho);
        QWidget *linha = e;
        // textEdited comes from typing and not from setText or clear, so mostrar can empty the box
        // without marking it. recolher relies on the mark to tell a new secret from one left
        // alone.
        if (c.tipo == Tipo::Segredo) {
            e->setEchoMode(QLineEdit::Password);
            // Each typed letter shows as "+", as the passwords of this register always did.
            e->setStyleSheet(u"QLineEdit { lineedit-password-character: 43; }"_s);
            // The box tells whether it was typed in since it was shown.
            connect(e, &QLineEdit::textEdited, e, [e] { e->setProperty("alterado", true); });
        } else if (c.tipo == Tipo::Maiusculas || c.tipo == Tipo::Minusculas) {
            const bool maiusculas = c.tipo == Tipo::Maiusculas;
            connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString &t) {
                const QString novo = maiusculas ? t.toUpper() : t.toLower();
                if (novo != t) {
                    // setText sends the cursor to the end, which would disturb typing in the
                    // middle of a word, so the position is put back. It does not raise textEdited,
                    // so this handler does not call itself.
                    const int pos = e->cursorPosition();
                    e->setText(novo);
                    e->setCursorPosition(pos);
                }
            });
        } else if (c.tipo == Tipo::Pasta || c.tipo == Tipo::Arquivo || c.tipo == Tipo::Certificado) {
            // The edit and its "..." button share one row widget. The button is named after the
            // column, as in "btLOGONFE", and its handler captures the column by value because it
            // runs long after this loop.
            auto *caixa = new QWidget(this);
            auto *h = new QHBoxLayout(caixa);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(e);
            auto *b = new QPushButton(u"..."_s, caixa);
            b->setObjectName(u"bt"_s + coluna);
            h->addWidget(b);
            linha = caixa;
            if (c.tipo == Tipo::Pasta)
                connect(b, &QPushButton::clicked, this, [this, coluna] { escolherPastaPara(coluna); });
            else if (c.tipo == Tipo::Arquivo)
                connect(b, &QPushButton::clicked, this, [this, coluna] {
                    // The filter is a list of name and pattern pairs parted by bars;
                    // escolherArquivoPara turns it into the form Qt reads.
                    escolherArquivoPara(coluna, u"Bitmap|*.bmp|Texto|*.txt|Certificado|*.pfx|Jpeg|*.JPG|png|*.png"_s);
                });
            else {
                spCertificado = b;
                connect(b, &QPushButton::clicked, this, &Tf_cademp::spCertificadoClick);
            }
        }
        // As the table stands, this takes in every edit of the first two tabs and none of the
        // third, where Enter keeps its usual effect.
        if (c.tipo == Tipo::Digitos || (c.aba == 0 && c.tipo != Tipo::Segredo) || c.aba == 1)
            teclas.enterAvanca({e});
        // The tax ids take digits only; their masks lay the points in.
        if (c.tipo == Tipo::Digitos)
            teclas.somenteDigitos(e);
        // Each 9 asks for a digit and the points are fixed, giving texts such as "1.1.2.01.0001".
        // The points stay in the text when nothing is typed, which is why recolher looks for
        // digits before storing this column.
        if (qstrcmp(c.coluna, "CONTABIL") == 0)
            e->setInputMask(u"9.9.9.99.9999;_"_s);
        // The box itself is registered, not the row widget around it, so Campo can be cast to
        // QLineEdit for the picker kinds too.
        m_campos[chave(coluna)] = e;
        formularioDoCampo(c.aba, c.grupo)->addRow(QString::fromUtf8(c.caption), linha);
        if (qstrcmp(c.coluna, "CNPJEMP") == 0) {
            BitBtn6 = new QPushButton(this);
            BitBtn6->setObjectName(u"BitBtn6"_s);
            // Without focus the button stays out of the tab order, and the keyboard goes from the
            // tax id straight to the next field.
            BitBtn6->setFocusPolicy(Qt::NoFocus);
            BitBtn6->setToolTip(u"Consultar CNPJ"_s);
            formularios[0]->addRow(QString(), BitBtn6);
            connect(BitBtn6, &QPushButton::clicked, this, [this] {
                // An exception must not leave a Qt slot, so the errors ConsultarCNPJ throws are
                // shown here. The other buttons whose methods can throw are wrapped the same way.
                try {
                    ConsultarCNPJ();
                } catch (const Error &e) {
                    MensagemOK(e.message());
                }
            });
            // textChanged also comes from setText, so a tax id loaded from the row gets its mask
            // as well as a typed one.
            connect(e, &QLineEdit::textChanged, this, &Tf_cademp::DBEdit107Change);
        }
    }

    {
        // This file is a setting of the program and not a column of the company. It therefore
        // stays out of m_campos; mostrarRaizes shows it and gravarRaizes saves it.
        edRaizesICPBrasil = new QLineEdit(this);
        edRaizesICPBrasil->setObjectName(u"edRaizesICPBrasil"_s);
        edRaizesICPBrasil->setToolTip(dfe::SettingRaizesICPBrasil().label);
        auto *caixa = new QWidget(this);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(edRaizesICPBrasil);
        btRaizesICPBrasil = new QPushButton(u"..."_s, caixa);
        btRaizesICPBrasil->setObjectName(u"btRaizesICPBrasil"_s);
        h->addWidget(btRaizesICPBrasil);
        formularios[1]->addRow(u"Autoridades ICP-Brasil:"_s, caixa);
        connect(btRaizesICPBrasil, &QPushButton::clicked, this, [this] {
            // This filter is already in Qt's form, so the picker is called directly, and a
            // cancelled choice leaves the box as it was.
            const QString arquivo = EscolherArquivo(u"Certificados das autoridades (*.pem *.crt *.cer);;Todos (*)"_s);
            if (!arquivo.isEmpty())
                edRaizesICPBrasil->setText(arquivo);
        });
    }

    cbxPSPAtual = new QComboBox(this);
    cbxPSPAtual->setObjectName(u"cbxPSPAtual"_s);
    formularios[0]->addRow(u"Portador para recebimentos por PIX"_s, cbxPSPAtual);

    for (const Lista &l : Listas()) {
        auto *cb = new QComboBox(this);
        const QString coluna = QString::fromLatin1(l.coluna);
        cb->setObjectName(coluna);
        cb->setEditable(l.editavel);
        cb->addItems(l.itens);
        m_campos[chave(coluna)] = cb;
        formularios[l.aba]->addRow(QString::fromUtf8(l.caption), cb);
    }
    lbRegFisc = new QLabel(this);
    lbRegIss = new QLabel(this);
    formularios[1]->addRow(QString(), lbRegFisc);
    formularios[1]->addRow(QString(), lbRegIss);
    auto *regFisc = qobject_cast<QComboBox *>(Campo(u"REGFISC"_s));
    auto *regIss = qobject_cast<QComboBox *>(Campo(u"REGESPTR"_s));
    connect(regFisc, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        // Runs at each letter typed. A text without a description leaves the previous one
        // standing, so mostrar sets the label itself when it shows another company.
        const QString d = shell::CadastroDeEmpresas::DescricaoRegimeFiscal(t);
        if (!d.isEmpty())
            lbRegFisc->setText(d);
    });
    connect(regIss, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { lbRegIss->setText(shell::CadastroDeEmpresas::DescricaoRegimeEspecial(t)); });
    cbCrt = new QComboBox(this);
    // The stored item goes with each entry; the entry reads in Portuguese.
    for (const QString &item : shell::CadastroDeEmpresas::ItensDoCrt())
        cbCrt->addItem(shell::CadastroDeEmpresas::TextoDoCrt(item), item);
    formularios[1]->addRow(u"CRT"_s, cbCrt);
    // Each of the two fills the other, so the pair the rules read agrees;
    // a pair typed to disagree is refused on saving.
    connect(cbCrt, &QComboBox::currentIndexChanged, this, [this, regFisc] {
        // The flag is on while the other combo is being filled by code; without it the two
        // handlers would answer each other. An index below 0 holds no CRT to go by.
        if (m_sincronizandoRegime || cbCrt->currentIndex() < 0)
            return;
        const QString crt = cbCrt->currentData().toString();
        const QString regime = shell::CadastroDeEmpresas::RegimeDoCrt(crt);
        const QString atual = regFisc->currentText().trimmed().toUpper();
        // The rollback puts the flag back when the handler ends, by an exception too.
        QScopedValueRollback guarda(m_sincronizandoRegime, true);
        // A CRT that names one regime selects it. One that names none leaves the regime alone,
        // unless it is "SN", which does not go with such a CRT and is cleared.
        if (!regime.isEmpty() && atual != regime)
            regFisc->setCurrentIndex(regFisc->findText(regime));
        else if (regime.isEmpty() && atual == u"SN")
            regFisc->setCurrentIndex(-1);
    });
    connect(regFisc, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (m_sincronizandoRegime)
            return;
        // The present CRT goes into the question along with the regime, and the combo is moved
        // only when the answer differs from it.
        const QString crt = shell::CadastroDeEmpresas::CrtDoRegime(t, cbCrt->currentData().toString());
        QScopedValueRollback guarda(m_sincronizandoRegime, true);
        if (crt != cbCrt->currentData().toString())
            cbCrt->setCurrentIndex(cbCrt->findData(crt));
    });
    // The Suframa controls and the SPED combo are outside the tables, so a change to them has to
    // be made in mostrar and recolher by name.
    edSuframa = new QLineEdit(this);
    formularios[1]->addRow(u"Suframa:"_s, edSuframa);
    chkSuframaAtivo = new QCheckBox(u"Suframa Ativo"_s, this);
    formularios[1]->addRow(QString(), chkSuframaAtivo);
    cbSped = new QComboBox(this);
    cbSped->addItems({u"S"_s, u"A"_s, u"B"_s, u"C"_s});
    formularios[1]->addRow(u"SPED ICMS"_s, cbSped);
    {
        auto *grupo = new QGroupBox(u"Sistema da NFS-e da cidade"_s, this);
        auto *g = new QFormLayout(grupo);
        lbSistemaNFSe = new QLabel(grupo);
        lbSistemaNFSe->setObjectName(u"lbSistemaNFSe"_s);
        lbSistemaNFSe->setWordWrap(true);
        g->addRow(lbSistemaNFSe);
        cbSistemaNFSe = new QComboBox(grupo);
        cbSistemaNFSe->setObjectName(u"cbSistemaNFSe"_s);
        // The first entry carries empty data, meaning that no system is chosen on this machine.
        // Saving with it selected drops an earlier choice for the city.
        cbSistemaNFSe->addItem(u"(o da tabela do programa)"_s, QString());
        for (const QString &sistema : nfse::SistemasDasCidades::Sistemas())
            cbSistemaNFSe->addItem(sistema, sistema);
        g->addRow(u"Sistema:"_s, cbSistemaNFSe);
        cbVersaoNFSe = new QComboBox(grupo);
        cbVersaoNFSe->setObjectName(u"cbVersaoNFSe"_s);
        g->addRow(u"Versão:"_s, cbVersaoNFSe);
        // The keys give the grid its rows, and their order is used again when the addresses are
        // shown and read: row r is chaves[r], column 0 takes the prefix "Pro" and column 1 the
        // prefix "Hom".
        const QStringList chaves = nfse::SistemasDasCidades::ChavesDeEndereco();
        gridEnderecosNFSe = new QTableWidget(int(chaves.size()), 2, grupo);
        gridEnderecosNFSe->setObjectName(u"gridEnderecosNFSe"_s);
        gridEnderecosNFSe->setHorizontalHeaderLabels({u"Produção"_s, u"Homologação"_s});
        gridEnderecosNFSe->setVerticalHeaderLabels(chaves);
        gridEnderecosNFSe->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        gridEnderecosNFSe->setToolTip(u"Endereços dos serviços do sistema da cidade; um serviço sem endereço usa o "
                                      "de Recepcionar."_s);
        gridEnderecosNFSe->setMinimumHeight(160);
        g->addRow(u"Endereços:"_s, gridEnderecosNFSe);
        formularios[1]->addRow(grupo);
        connect(cbSistemaNFSe, &QComboBox::currentIndexChanged, this, [this] {
            // While the screen is being filled the system is selected by code, and its versions
            // and addresses are set there too, so the handler must stay out.
            if (!m_mostrando)
                cbSistemaNFSeChange();
        });
    }

    for (const auto &p : SimNao) {
        const QString coluna = QString::fromLatin1(p[1]);
        auto *caixa = new QWidget(this);
        caixa->setObjectName(coluna);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        auto *sim = new QRadioButton(u"Sim"_s, caixa);
        auto *nao = new QRadioButton(u"Não"_s, caixa);
        // Qt's automatic exclusion would not let both buttons go off again once one was on, and a
        // column that holds neither "S" nor "N" has to show that. The two connections below keep
        // the pair from being on together.
        sim->setAutoExclusive(false);
        nao->setAutoExclusive(false);
        // One of the two at most; a row that holds neither shows neither.
        connect(sim, &QRadioButton::toggled, nao, [nao](bool marcado) {
            // Turning the other button off raises its own signal with false, which does nothing,
            // so the two handlers do not chase each other.
            if (marcado)
                nao->setChecked(false);
        });
        connect(nao, &QRadioButton::toggled, sim, [sim](bool marcado) {
            if (marcado)
                sim->setChecked(false);
        });
        h->addWidget(sim);
        h->addWidget(nao);
        h->addStretch();
        // m_campos gets the box around the pair, which is not a button; reading and setting the
        // choice goes through m_simNao.
        m_campos[chave(coluna)] = caixa;
        m_simNao[chave(coluna)] = {sim, nao};
        formularios[2]->addRow(QString::fromUtf8(p[0]), caixa);
    }
    for (const auto &p : Impressoras) {
        auto *cb = new QComboBox(this);
        const QString coluna = QString::fromLatin1(p[1]);
        cb->setObjectName(coluna);
        // Clears the column's printer. The combo alone cannot do it, because recolher skips a
        // combo without a selection.
        auto *nenhuma = new QCheckBox(this);
        nenhuma->setToolTip(u"Nenhuma"_s);
        auto *caixa = new QWidget(this);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(cb, 1);
        h->addWidget(nenhuma);
        m_campos[chave(coluna)] = cb;
        m_nenhuma[chave(coluna)] = nenhuma;
        formularios[2]->addRow(QString::fromUtf8(p[0]), caixa);
    }
    cbCstReducao = new QComboBox(this);
    lbCstReducao = new QLabel(u"CST para redução da Base de Cálculo de ICMS:"_s, this);
    formularios[2]->addRow(lbCstReducao, cbCstReducao);
    cbModo2 = new QComboBox(this);
    cbModo2->addItems({u"4"_s, u"6"_s});
    lbModo2 = new QLabel(u"Modo 2 busca por dígitos"_s, this);
    formularios[2]->addRow(lbModo2, cbModo2);
    chkContabilizaTroca = new QCheckBox(u"Contabiliza Troca"_s, this);
    chkGerTitNaVend = new QCheckBox(u"Contas Receber por Pedido"_s, this);
    chkImpReqEntLojas = new QCheckBox(u"Imprimir Requisição entre lojas"_s, this);
    for (QCheckBox *b : {chkContabilizaTroca, chkGerTitNaVend, chkImpReqEntLojas})
        formularios[2]->addRow(QString(), b);

    int n[3] = {0, 0, 0};
    for (const Marca &m : Marcas) {
        auto *b = new QCheckBox(QString::fromUtf8(m.caption), this);
        const QString coluna = QString::fromLatin1(m.coluna);
        b->setObjectName(coluna);
        // The first three boxes of the settings move on with Enter, as the edits do.
        if (m.aba == 2 && (coluna == u"RecNotaPorXML" || coluna == u"SALTARPAGPED" || coluna == u"DESTIMED"))
            teclas.enterAvanca({b});
        m_campos[chave(coluna)] = b;
        marcas[m.aba]->addWidget(b, n[m.aba] / 3, n[m.aba] % 3);
        ++n[m.aba];
    }
    // The city comes from the city register of the typed state: the save
    // refuses one the register does not hold.
    auto *cidade = qobject_cast<QLineEdit *>(Campo(u"CIDEMP"_s));
    auto *estado = qobject_cast<QLineEdit *>(Campo(u"ESTEMP"_s));
    // A city is found typed with or without its accents ("SAO" offers
    // "SÃO PAULO").
    auto *cidades = new ui::CompletadorSemAcentos(this);
    cidades->setObjectName(u"cidadesDaUf"_s);
    cidade->setCompleter(cidades);
    cidade->setToolTip(u"Escolha a cidade na lista das cidades cadastradas da UF."_s);
    // Runs at each change of the state. When the register cannot be read the error is shown and
    // the completer gets an empty list, so cities of the former state are not offered.
    const auto listarCidades = [this, cidades, estado] {
        QStringList nomes;
        try {
            nomes = shell::CidadesRegistradas(m_conexao).DaUf(estado->text());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        cidades->setNomes(nomes);
    };
    connect(estado, &QLineEdit::textChanged, this, listarCidades);
    // The NFS-e box describes the city typed, not the one last saved: a city
    // or state changed shows the system of the city it now names.
    const auto outraCidade = [this] {
        // mostrar sets city and state one after the other and then describes the city once itself.
        if (m_mostrando)
            return;
        // The same code as the one shown means the same city, and the choices in the box are left
        // alone. Names the register lacks all give an empty code, so typing towards a name does
        // not redraw at each letter. A lookup that fails goes on to mostrarSistemaDaCidade, which
        // puts the error in the label.
        try {
            if (ibgeDaCidadeDigitada() == m_ibgeDoSistemaMostrado)
                return;
        } catch (const Error &) {
        }
        mostrarSistemaDaCidade();
    };
    connect(cidade, &QLineEdit::textChanged, this, outraCidade);
    connect(estado, &QLineEdit::textChanged, this, outraCidade);
    // clicked answers the user alone: the setChecked calls in mostrar do not raise it, so loading
    // a company does not clear its reduction code.
    connect(qobject_cast<QCheckBox *>(Campo(u"INDUSTRIA"_s)), &QCheckBox::clicked, this, &Tf_cademp::DBCheckBox7Click);
    connect(qobject_cast<QCheckBox *>(Campo(u"LERBARRASMOD2"_s)), &QCheckBox::clicked, this,
            &Tf_cademp::AjustarBarrasModo2);
    btnComPorMkp = new QPushButton(u"..."_s, this);
    btnComPorMkp->setObjectName(u"btnComPorMkp"_s);
    // One line beyond the count keeps the button below the last box, whether or not that line is
    // full.
    marcas[2]->addWidget(btnComPorMkp, n[2] / 3 + 1, 0);
    connect(qobject_cast<QCheckBox *>(Campo(u"COMISSAOPORMARKUP"_s)), &QCheckBox::clicked, this,
            [this](bool marcado) { btnComPorMkp->setVisible(marcado); });
    connect(btnComPorMkp, &QPushButton::clicked, this, &Tf_cademp::btnComPorMkpClick);

    // The commission-by-markup panel.
    PanelComissao = new QGroupBox(u"Comissão Por Markup"_s, this);
    auto *pc = new QVBoxLayout(PanelComissao);
    gridComissao = new QTableWidget(0, 2, PanelComissao);
    gridComissao->setHorizontalHeaderLabels({u"Markup Até %"_s, u"Comissão %"_s});
    pc->addWidget(gridComissao);
    auto *pcBotoes = new QHBoxLayout;
    auto *novaLinha = new QPushButton(u"Incluir"_s, PanelComissao);
    auto *exc = new QPushButton(u"Excluir"_s, PanelComissao);
    auto *sal = new QPushButton(u"Salvar"_s, PanelComissao);
    auto *fec = new QPushButton(u"Fechar"_s, PanelComissao);
    for (QPushButton *b : {novaLinha, exc, sal, fec})
        pcBotoes->addWidget(b);
    pc->addLayout(pcBotoes);
    // The new line has no cell items until something is typed, which btnSalvarClick allows for.
    connect(novaLinha, &QPushButton::clicked, this, [this] { gridComissao->insertRow(gridComissao->rowCount()); });
    connect(exc, &QPushButton::clicked, this, &Tf_cademp::BitBtn7Click);
    connect(sal, &QPushButton::clicked, this, [this] {
        try {
            btnSalvarClick();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(fec, &QPushButton::clicked, this, &Tf_cademp::brnFecharClick);
    raiz->addWidget(PanelComissao);

    auto *barra = new QHBoxLayout;
    lbNomeEmpresa = new QLabel(this);
    lbNomeEmpresa->setObjectName(u"lbNomeEmpresa"_s);
    BitBtn4 = new QPushButton(u"Anterior"_s, this);
    BitBtn2 = new QPushButton(u"Próximo"_s, this);
    BitBtn3 = new QPushButton(u"Salvar"_s, this);
    BitBtn5 = new QPushButton(u"Excluir"_s, this);
    btnFechar = new QPushButton(u"&Fechar"_s, this);
    barra->addWidget(lbNomeEmpresa, 1);
    for (QPushButton *b : {BitBtn4, BitBtn2, BitBtn3, BitBtn5, btnFechar}) {
        // Otherwise Enter, which moves between the fields, could press one of these buttons.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_cademp::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_cademp::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        try {
            BitBtn3Click();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        try {
            BitBtn5Click();
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    PageControl1->setCurrentIndex(0);
    // Comes last because it shows a company, and for that mostrar needs every control to exist.
    FormShow();
}

// Refills the lists that come from the database and then reloads the companies. The lists go
// first, since mostrar selects entries in them. The flag keeps handlers quiet meanwhile.
void Tf_cademp::FormShow()
{
    edSuframa->clear();
    chkSuframaAtivo->setChecked(false);
    PanelComissao->hide();
    m_mostrando = true;
    cbMatriz->clear();
    for (const auto &[cdemp, apelido] : m_cadastro->Matrizes())
        cbMatriz->addItem(apelido, cdemp);
    cbxPSPAtual->clear();
    // A blank entry stands for no account. mostrar's search therefore starts at index 1, as it
    // does in the list of reduction codes below.
    cbxPSPAtual->addItem(QString());
    cbxPSPAtual->addItems(m_cadastro->ContasPix());
    cbCstReducao->clear();
    cbCstReducao->addItem(QString());
    cbCstReducao->addItems(m_cadastro->CstsDaReducao());
    mostrarRaizes();
    m_mostrando = false;
    // No company has the code 0 here, so the first one is shown.
    recarregar(0);
}

// Reads every company again, in order of code, and shows the one asked for, or the first. With the
// codes 1, 3 and 7, asking for 3 sets m_atual to 1, and asking for 0 or for a missing code sets it
// to 0. m_telas is built afresh, so edits collected there but not saved are gone.
void Tf_cademp::recarregar(int cdempAposGravar)
{
    orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(m_conexao));
    orm::TEntityList<TT_EMP> lista;
    dao.SQL().OrderBy(u"CDEMP"_s).End().Find(lista);
    m_telas.clear();
    for (auto &e : lista) {
        shell::EmpresaNaTela t;
        t.linha = *e;
        m_telas.push_back(std::move(t));
    }
    m_atual = m_telas.empty() ? -1 : 0;
    for (size_t i = 0; i < m_telas.size(); ++i)
        if (cdempAposGravar > 0 && m_telas[i].linha.CDEMP() == cdempAposGravar)
            m_atual = int(i);
    dsDataChange();
}

void Tf_cademp::dsDataChange()
{
    // Without companies there is no row to read, and mostrar uses m_atual as an index without
    // testing it.
    if (m_atual < 0)
        return;
    mostrar();
}

// Puts the row m_atual into the controls, going through the same tables as recolher. It changes no
// row, apart from nothing being selected where a stored value is not in a list.
void Tf_cademp::mostrar()
{
    m_mostrando = true;
    const TT_EMP &l = m_telas[size_t(m_atual)].linha;
    edCodigo->setText(QString::number(l.CDEMP()));
    for (const auto &c : Campos) {
        auto *e = qobject_cast<QLineEdit *>(Campo(QString::fromLatin1(c.coluna)));
        const QVariant v = l.field(QString::fromLatin1(c.coluna));
        switch (c.tipo) {
        case Tipo::Segredo:
            // Never the secret itself: only whether one is stored.
            e->clear();
            e->setProperty("alterado", false);
            e->setPlaceholderText(v.toString().isEmpty() ? QString() : u"(guardada — digite para trocar)"_s);
            break;
        case Tipo::Percentual:
            // The daily interest is the one rate that can show a third decimal.
            e->setText(percentualMostrado(v, qstrcmp(c.coluna, "JURDIA") == 0));
            break;
        case Tipo::Inteiro:
            // An empty column shows as 0, and recolher then stores 0.
            e->setText(QString::number(v.toInt()));
            break;
        default:
            e->setText(v.toString());
        }
    }
    for (const Marca &m : Marcas)
        qobject_cast<QCheckBox *>(Campo(QString::fromLatin1(m.coluna)))
            ->setChecked(l.field(QString::fromLatin1(m.coluna)).toString().trimmed().toUpper() == u"S");
    for (const Lista &li : Listas()) {
        auto *cb = qobject_cast<QComboBox *>(Campo(QString::fromLatin1(li.coluna)));
        const QString v = l.field(QString::fromLatin1(li.coluna)).toString();
        const int i = cb->findText(v.trimmed());
        // A value missing from a fixed list falls on the first item if that is blank, as in
        // "PDVPORCOD"; otherwise nothing is selected, as in "STIMPEXP".
        if (cb->isEditable())
            cb->setEditText(v.trimmed());
        else
            cb->setCurrentIndex(i >= 0 ? i : (li.itens.first().isEmpty() ? 0 : -1));
    }
    for (const auto &[coluna, botoes] : m_simNao) {
        const QString v = l.field(coluna).toString().trimmed().toUpper();
        // Any other value turns both buttons off, and recolher then leaves the column as it was.
        botoes.first->setChecked(v == u"S");
        botoes.second->setChecked(v == u"N");
    }
    lbRegFisc->setText(shell::CadastroDeEmpresas::DescricaoRegimeFiscal(l.REGFISC()));
    lbRegIss->setText(shell::CadastroDeEmpresas::DescricaoRegimeEspecial(l.REGESPTR()));
    edSuframa->setText(l.cadastro_suframa());
    chkSuframaAtivo->setChecked(l.suframa_ativa().trimmed() == u"S");
    chkImpReqEntLojas->setChecked(l.IMPREQENTLOJAS().trimmed() == u"S");
    chkGerTitNaVend->setChecked(l.GerTitNaVend().trimmed() == u"S");
    chkContabilizaTroca->setChecked(l.ContabilizaTroca().trimmed() == u"S");
    cbPessoa->setCurrentIndex(l.TIPO().trimmed() == u"F" ? 1 : 0);
    cbSped->setCurrentIndex(cbSped->findText(l.PerfilSped().trimmed()));
    {
        // The stored pair is shown as it is, even one that disagrees.
        QScopedValueRollback guarda(m_sincronizandoRegime, true);
        // Set after the combos above: filling the regime there runs its handler, which may move
        // this one, and here the row's own CRT is put back. An unknown CRT gives index -1.
        cbCrt->setCurrentIndex(cbCrt->findData(shell::CadastroDeEmpresas::CrtMostrado(l.CRT(), l.REGFISC())));
    }
    cbMatriz->setCurrentIndex(cbMatriz->findData(l.CDMATRIZ()));
    carregarImpressoras(l.CDEMP());
    // The number before the dash identifies the account: an entry "12-Conta" matches a stored 12.
    // A stored 0 means no account and selects nothing.
    int pix = -1;
    for (int i = 1; i < cbxPSPAtual->count(); ++i)
        if (l.PortPix() != 0 && cbxPSPAtual->itemText(i).section(u'-', 0, 0).trimmed().toInt() == l.PortPix())
            pix = i;
    cbxPSPAtual->setCurrentIndex(pix);
    lbNomeEmpresa->setText(l.APELIDO());
    btnComPorMkp->setVisible(l.COMISSAOPORMARKUP().trimmed() == u"S");
    const bool industria = l.INDUSTRIA().trimmed() == u"S";
    cbCstReducao->setVisible(industria);
    lbCstReducao->setVisible(industria);
    // Compared as text, so leading zeros count. A company that is not an industry keeps no
    // selection.
    int cst = -1;
    for (int i = 1; industria && i < cbCstReducao->count(); ++i)
        if (cbCstReducao->itemText(i).section(u'-', 0, 0).trimmed() == l.CSTReducaoBC().trimmed())
            cst = i;
    cbCstReducao->setCurrentIndex(cst);
    cbModo2->setCurrentIndex(cbModo2->findText(l.LERBARRASMOD2DIGITOS().trimmed()));
    // Called while m_mostrando is on, and it leaves the flag as it found it, so the rest of this
    // method stays covered.
    mostrarSistemaDaCidade();
    m_mostrando = false;
    AjustarBarrasModo2();
}

void Tf_cademp::carregarImpressoras(int cdemp)
{
    QList<shell::ImpressoraCadastrada> lista;
    try {
        // Failing to read the printers is not reported, and the company is still shown. Its stored
        // printers survive a save, because a combo without a selection is not collected.
        lista = shell::RegistroDeImpressoras(m_ctx.DM().ConexaoDeConsulta()).Todas();
    } catch (const Error &) {
        // A printer list that cannot be read leaves the lists empty.
    }
    const TT_EMP &l = m_telas[size_t(m_atual)].linha;
    for (const auto &p : Impressoras) {
        const QString coluna = QString::fromLatin1(p[1]);
        auto *cb = qobject_cast<QComboBox *>(Campo(coluna));
        cb->clear();
        for (const auto &i : lista)
            if (i.cdemp.trimmed() == QString::number(cdemp))
                cb->addItem(i.descricao, i.local);
        const QString guardada = l.field(coluna).toString();
        // A stored location that is not among this company's printers gives -1, an empty
        // selection, and the column keeps its value.
        cb->setCurrentIndex(cb->findData(guardada));
        m_nenhuma[chave(coluna)]->setChecked(false);
    }
}

// The screen's controls into the company's in-memory row.
void Tf_cademp::recolher()
{
    if (m_atual < 0)
        return;
    shell::EmpresaNaTela &t = m_telas[size_t(m_atual)];
    TT_EMP &l = t.linha;
    // The typed code goes beside the row and not into it, so the save receives both the code the
    // company was loaded with and the one on the screen.
    t.codigo = edCodigo->text();
    for (const auto &c : Campos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        auto *e = qobject_cast<QLineEdit *>(Campo(coluna));
        switch (c.tipo) {
        case Tipo::Segredo:
            // An untouched box is empty because the secret is not shown, and storing it would wipe
            // the secret. A box typed in and then emptied does count as changed, and clears the
            // column.
            if (e->property("alterado").toBool())
                l.setField(coluna, e->text());
            break;
        case Tipo::Percentual:
            // Kept as text, to be turned into a number by the save and not here.
            t.numerosMostrados[chave(coluna)] = e->text();
            break;
        case Tipo::Inteiro:
            // The last NF-e number travels as typed text beside the row; the other whole numbers
            // go straight into it, and text that is no number becomes 0.
            if (qstrcmp(c.coluna, "ULTNFEMP") == 0)
                t.ultimaNFe = e->text();
            else
                l.setField(coluna, e->text().trimmed().toInt());
            break;
        default:
            // The empty account mask still reads as its points, so a text without digits is stored
            // as empty.
            if (qstrcmp(c.coluna, "CONTABIL") == 0 && SoNumeros(e->text()).isEmpty())
                l.setField(coluna, QString());
            else
                l.setField(coluna, e->text());
        }
    }
    // The delivery fee is also converted here and set in the row, unlike the other rates. The key
    // is in upper case because chave made it so.
    if (const auto it = t.numerosMostrados.find(u"TAXA_ENTREGA"_s); it != t.numerosMostrados.end()) {
        const Currency taxa = shell::GravacaoDaEmpresa::NumeroMostrado(it->second, u"Taxa de Entrega"_s);
        l.SetTaxa_Entrega(taxa.toDouble());
    }
    for (const Marca &m : Marcas)
        l.setField(QString::fromLatin1(m.coluna),
                   qobject_cast<QCheckBox *>(Campo(QString::fromLatin1(m.coluna)))->isChecked() ? u"S"_s : u"N"_s);
    for (const Lista &li : Listas())
        l.setField(QString::fromLatin1(li.coluna),
                   qobject_cast<QComboBox *>(Campo(QString::fromLatin1(li.coluna)))->currentText());
    for (const auto &[coluna, botoes] : m_simNao)
        if (botoes.first->isChecked() || botoes.second->isChecked())
            l.setField(coluna, botoes.first->isChecked() ? u"S"_s : u"N"_s);
    for (const auto &p : Impressoras) {
        const QString coluna = QString::fromLatin1(p[1]);
        auto *cb = qobject_cast<QComboBox *>(Campo(coluna));
        // Without a selection the column is left alone, so a printer that is no longer listed is
        // not lost by saving.
        if (cb->currentIndex() >= 0)
            l.setField(coluna, cb->currentData().toString());
    }
    // These names must match the columns in Impressoras, in upper case: operator[] on a name not
    // there would give a null check box.
    t.semImpressoraExpedicao = m_nenhuma[u"IMPEXPED"_s]->isChecked();
    t.semImpressoraImediata = m_nenhuma[u"IMPIMEDI"_s]->isChecked();
    t.semImpressoraPDV = m_nenhuma[u"IMPRESSORAPDV"_s]->isChecked();
    l.SetCDMATRIZ(cbMatriz->currentIndex() >= 0 ? cbMatriz->currentData().toInt() : 0);
    l.SetLERBARRASMOD2DIGITOS(cbModo2->currentText());
    t.pessoa = cbPessoa->currentText();
    t.crt = cbCrt->currentData().toString();
    t.perfilSped = cbSped->currentText();
    t.contaPix = cbxPSPAtual->currentText();
    // The number before the dash, as in mostrar; the blank entry or no selection gives 0.
    t.contaPixEscolhida = t.contaPix.section(u'-', 0, 0).trimmed().toInt();
    // isVisible is false also while another tab is in front, so the INDUSTRIA column, set from its
    // box a few lines above, is asked as well. With neither, the code goes to the save empty.
    t.cstReducao = cbCstReducao->isVisible() || l.INDUSTRIA() == u"S" ? cbCstReducao->currentText() : QString();
    t.suframa = edSuframa->text();
    t.suframaAtiva = chkSuframaAtivo->isChecked();
    t.requisicaoEntreLojas = chkImpReqEntLojas->isChecked();
    l.SetContabilizaTroca(chkContabilizaTroca->isChecked() ? u"S"_s : u"N"_s);
    l.SetGerTitNaVend(chkGerTitNaVend->isChecked() ? u"S"_s : u"N"_s);
}

// The controls are collected before m_atual moves, because recolher writes to the row m_atual
// points at; the other way round, one company's data would land in the next. On the last company
// nothing happens.
void Tf_cademp::BitBtn2Click()
{
    if (m_atual + 1 >= Quantidade())
        return;
    recolher();
    ++m_atual;
    dsDataChange();
}

void Tf_cademp::BitBtn4Click()
{
    // True on the first company and also when there is none.
    if (m_atual <= 0)
        return;
    recolher();
    --m_atual;
    dsDataChange();
}

void Tf_cademp::mostrarRaizes()
{
    const Setting &raizes = dfe::SettingRaizesICPBrasil();
    // Shows the value in force. When the environment sets it, the box and its button are locked
    // and the tooltip names the variable.
    edRaizesICPBrasil->setText(raizes.text());
    // A file the environment names wins over anything typed here.
    const bool fixado = raizes.overridden();
    edRaizesICPBrasil->setReadOnly(fixado);
    btRaizesICPBrasil->setEnabled(!fixado);
    edRaizesICPBrasil->setToolTip(fixado ? u"Definido pela variável de ambiente %1."_s.arg(
                                               QString::fromLatin1(raizes.environment))
                                         : raizes.label);
}

bool Tf_cademp::gravarRaizes()
{
    const Setting &raizes = dfe::SettingRaizesICPBrasil();
    const QString arquivo = edRaizesICPBrasil->text().trimmed();
    // Nothing to save when the environment decides or the text is unchanged. True tells
    // BitBtn3Click to go on; false stops the save.
    if (raizes.overridden() || arquivo == raizes.text().trimmed())
        return true;
    // An empty box is accepted without a check and saved as empty. A file is tested first, and one
    // with a problem is named in a message and not saved.
    if (!arquivo.isEmpty()) {
        const QString problema = dfe::CadeiaICPBrasil::problemaDoArquivo(arquivo);
        if (!problema.isEmpty()) {
            MensagemOK(u"Autoridades ICP-Brasil: "_s + problema);
            edRaizesICPBrasil->setFocus();
            return false;
        }
    }
    raizes.save(arquivo);
    return true;
}

QString Tf_cademp::ibgeDaCidadeDigitada()
{
    const auto *cidade = qobject_cast<QLineEdit *>(Campo(u"CIDEMP"_s));
    const auto *estado = qobject_cast<QLineEdit *>(Campo(u"ESTEMP"_s));
    // MIN gives one row even when no city matches, with a null that becomes an empty text here,
    // and it settles on the smallest code when several match. The columns are trimmed because they
    // may be padded. A database failure is thrown, and each caller catches it.
    return m_conexao
        .scalar(u"SELECT MIN(IBGE) FROM T_CID WHERE TRIM(DECID) = ? AND TRIM(UF) = ?"_s,
                {cidade->text().trimmed(), estado->text().trimmed()})
        .toString()
        .trimmed();
}

// What the machine keeps for the company's city is shown; else the city's
// row of the program's table, or that the table lacks it.
void Tf_cademp::mostrarSistemaDaCidade()
{
    // The earlier value is restored at the end, since this runs both inside mostrar, where the
    // flag is already on, and from the city and state handlers, where it is off. Selecting index 0
    // below without the flag would run cbSistemaNFSeChange.
    const bool antes = m_mostrando;
    m_mostrando = true;
    gridEnderecosNFSe->clearContents();
    cbVersaoNFSe->clear();
    cbSistemaNFSe->setCurrentIndex(0);
    QString ibge;
    // Cleared before the lookup, so after a failure no city counts as shown.
    m_ibgeDoSistemaMostrado.clear();
    try {
        ibge = ibgeDaCidadeDigitada();
        m_ibgeDoSistemaMostrado = ibge;
        const auto *cidade = qobject_cast<QLineEdit *>(Campo(u"CIDEMP"_s));
        // The choice made on this installation is considered before the program's table, both here
        // and in cbSistemaNFSeChange.
        const auto escolhido = nfse::SistemasDasCidades::Escolhido(ibge);
        const auto embutido = nfse::SistemasDasCidades::DaTabelaEmbutida(ibge);
        const QString nome = cidade->text().trimmed() + (ibge.isEmpty() ? QString() : u" ("_s + ibge + u')');
        if (ibge.isEmpty())
            lbSistemaNFSe->setText(u"A cidade da empresa não está no cadastro de cidades."_s);
        else if (escolhido)
            lbSistemaNFSe->setText(u"%1: %2 %3, escolhido nesta instalação."_s.arg(nome, escolhido->provedor,
                                                                                   escolhido->versao));
        else if (embutido)
            lbSistemaNFSe->setText(u"%1: %2 %3, pela tabela do programa."_s.arg(nome, embutido->provedor,
                                                                                embutido->versao));
        else
            lbSistemaNFSe->setText(u"%1 não está na tabela de cidades do programa: escolha o sistema da NFS-e da "
                                   "prefeitura, a versão e os endereços."_s.arg(nome));
        // Only a choice made here fills the controls. A city served by the program's table leaves
        // the combo at its first entry and is told by the label alone, so saving does not turn the
        // table's row into a local choice.
        if (escolhido) {
            // A system no longer in the list gives -1, which becomes the first entry.
            cbSistemaNFSe->setCurrentIndex(std::max(0, cbSistemaNFSe->findData(escolhido->provedor)));
            cbVersaoNFSe->addItems(nfse::SistemasDasCidades::Versoes(escolhido->provedor));
            cbVersaoNFSe->setCurrentIndex(cbVersaoNFSe->findText(escolhido->versao));
            const QStringList chaves = nfse::SistemasDasCidades::ChavesDeEndereco();
            for (int r = 0; r < chaves.size(); ++r)
                for (int c = 0; c < 2; ++c)
                    gridEnderecosNFSe->setItem(
                        r, c,
                        new QTableWidgetItem(escolhido->enderecos.value((c == 0 ? u"Pro"_s : u"Hom"_s) + chaves[r])));
        }
    } catch (const Error &e) {
        lbSistemaNFSe->setText(e.message());
    }
    m_mostrando = antes;
}

// A system chosen lists its versions and brings the addresses the program's
// table gives all its cities, where none is typed yet.
void Tf_cademp::cbSistemaNFSeChange()
{
    const QString sistema = cbSistemaNFSe->currentData().toString();
    cbVersaoNFSe->clear();
    // Back at the first entry there are no versions to list, and the addresses in the grid stay.
    if (sistema.isEmpty())
        return;
    const QStringList versoes = nfse::SistemasDasCidades::Versoes(sistema);
    cbVersaoNFSe->addItems(versoes);
    // The version the city's row gives this system (kept here or in the
    // program's table), else the newest the system serves.
    int versao = int(versoes.size()) - 1;
    // With three versions the starting choice is index 2, the last. A row of the city for this
    // same system replaces it if its version is still offered; the local row is tried first and
    // the loop stops at the first match.
    try {
        const QString ibge = ibgeDaCidadeDigitada();
        for (const auto &linha : {nfse::SistemasDasCidades::Escolhido(ibge),
                                  nfse::SistemasDasCidades::DaTabelaEmbutida(ibge)})
            if (linha && linha->provedor == sistema && versoes.contains(linha->versao)) {
                versao = int(versoes.indexOf(linha->versao));
                break;
            }
    } catch (const Error &) {
        // No city to read: the newest version stands.
    }
    cbVersaoNFSe->setCurrentIndex(versao);
    const QMap<QString, QString> doSistema = nfse::SistemasDasCidades::EnderecosDoSistema(sistema);
    const QStringList chaves = nfse::SistemasDasCidades::ChavesDeEndereco();
    for (int r = 0; r < chaves.size(); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem *i = gridEnderecosNFSe->item(r, c);
            // A cell that already has text is kept, so the system's addresses go into blank cells.
            if (i && !i->text().trimmed().isEmpty())
                continue;
            gridEnderecosNFSe->setItem(r, c,
                                       new QTableWidgetItem(doSistema.value((c == 0 ? u"Pro"_s : u"Hom"_s) + chaves[r])));
        }
}

// Saves or drops the city's system for this machine. True lets the company's save go on; false
// means a message was shown and the save stops.
bool Tf_cademp::gravarSistemaDaCidade()
{
    const QString sistema = cbSistemaNFSe->currentData().toString();
    try {
        const QString ibge = ibgeDaCidadeDigitada();
        if (sistema.isEmpty()) {
            // Back to the program's table: what this machine kept goes.
            if (!ibge.isEmpty() && nfse::SistemasDasCidades::Escolhido(ibge))
                nfse::SistemasDasCidades::Esquecer(ibge);
            return true;
        }
        // The code is the key the choice is kept under, so without a registered city there is
        // nothing to keep it by.
        if (ibge.isEmpty()) {
            MensagemOK(u"Sistema da NFS-e: a cidade da empresa não está no cadastro de cidades."_s);
            return false;
        }
        nfse::SistemaDaCidade s;
        s.ibge = ibge;
        s.nome = qobject_cast<QLineEdit *>(Campo(u"CIDEMP"_s))->text().trimmed();
        s.uf = qobject_cast<QLineEdit *>(Campo(u"ESTEMP"_s))->text().trimmed();
        s.provedor = sistema;
        s.versao = cbVersaoNFSe->currentText();
        // Blank cells are left out of the map altogether. An address in row r goes under its
        // prefix and key: "Pro" plus chaves[r] for the first column, "Hom" plus chaves[r] for the
        // second.
        const QStringList chaves = nfse::SistemasDasCidades::ChavesDeEndereco();
        for (int r = 0; r < chaves.size(); ++r)
            for (int c = 0; c < 2; ++c)
                if (const QTableWidgetItem *i = gridEnderecosNFSe->item(r, c); i && !i->text().trimmed().isEmpty())
                    s.enderecos.insert((c == 0 ? u"Pro"_s : u"Hom"_s) + chaves[r], i->text().trimmed());
        nfse::SistemasDasCidades::Guardar(s);
    } catch (const Error &e) {
        MensagemOK(u"Sistema da NFS-e: "_s + e.message());
        cbSistemaNFSe->setFocus();
        return false;
    }
    return true;
}

void Tf_cademp::BitBtn3Click()
{
    if (m_atual < 0)
        return;
    // A file that cannot serve, or a city system that cannot, is refused
    // before anything is written.
    if (!gravarRaizes() || !gravarSistemaDaCidade())
        return;
    // Collected after the two checks, so a refusal there leaves the row in memory as it was and
    // the typed values on the screen.
    recolher();
    shell::ContextoDaGravacao ctx;
    ctx.empresaLogada = m_ctx.EmpresaAtual().CDEMP();
    ctx.usuario = m_ctx.UsuarioAtual().CDUSU();
    ctx.computador = NomeDoComputador();
    ctx.ibgeMatriz = m_ctx.Sessao().ibgematriz;
    const shell::ResultadoDaGravacao r =
        shell::GravacaoDaEmpresa(m_conexao, m_ctx.Relogio()).Gravar(m_telas[size_t(m_atual)], ctx);
    // The messages are shown whether or not the company was written, since they also tell why it
    // was not.
    for (const QString &m : r.mensagens)
        MensagemOK(m);
    // The box goes off on the screen even when the save was refused, so the next try starts
    // without it.
    if (r.desmarcarMatriz)
        qobject_cast<QCheckBox *>(Campo(u"MATRIZ"_s))->setChecked(false);
    // Nothing is reloaded after a refusal: the screen keeps what was typed, ready to be corrected.
    if (!r.gravada)
        return;
    // The logged company's new data reach the open screens and the counter now.
    if (const auto gravada = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(m_conexao)).Find(r.cdemp))
        m_ctx.AtualizarEmpresaAtual(*gravada);
    // FormShow refreshes the lists but ends on the first company, so the second reload returns to
    // the one just saved, by the code the save reports.
    FormShow();
    recarregar(r.cdemp);
    MensagemOK(u"Registro salvo com sucesso!"_s);
}

void Tf_cademp::BitBtn5Click()
{
    // The question answers 1 for yes; anything else leaves the company.
    if (m_atual < 0 || MensagemSimNao(u"Deseja excluir esta empresa?"_s) != 1)
        return;
    m_cadastro->Excluir(m_telas[size_t(m_atual)].linha.CDEMP());
    // The screen starts over on the first company left.
    FormShow();
}

// Looks the typed tax id up and fills the name, address and contact boxes with the answer. A
// person is turned down with a message, while an invalid number is thrown as an Error for the
// button's handler to show. Nothing is saved.
void Tf_cademp::ConsultarCNPJ()
{
    auto *cnpj = qobject_cast<QLineEdit *>(Campo(u"CNPJEMP"_s));
    if (cbPessoa->currentText() != u"JURIDICA") {
        MostraMensagem(u"Não é possível buscar informações de pessoas físicas!"_s);
        return;
    }
    // The box holds the masked text, so the points, stroke and dash are taken out of a copy; the
    // validator's answer is empty when the number is good.
    QString numero = cnpj->text();
    for (const QChar c : u" (),-./"_s)
        numero.remove(c);
    const QString invalido = Validador::ValidarCNPJ(numero);
    if (!invalido.isEmpty())
        throw Error(invalido);
    const std::shared_ptr<shell::TDMRotinas> rotinas = shell::DMRotinas(m_ctx);
    // Emptied first, so that nothing of an earlier lookup is taken for this one.
    rotinas->Pessoa.Clear();
    rotinas->BuscaCNPJ(numero);
    const shell::TPessoa &p = rotinas->Pessoa;
    // setText does not raise textEdited, so the handler that upper-cases typed text does not run,
    // and it is done here. The change of city and state does raise textChanged, which refreshes
    // the NFS-e box.
    auto pos = [this](const char *coluna, const QString &valor) {
        qobject_cast<QLineEdit *>(Campo(QString::fromLatin1(coluna)))->setText(valor.toUpper());
    };
    pos("DEEMP", p.razao);
    pos("FANTEMP", p.fantasia);
    pos("ENDEMP", p.logradouro);
    pos("NUMEMP", p.numero);
    pos("BAIEMP", p.bairro);
    pos("CIDEMP", p.municipio);
    pos("ESTEMP", p.uf);
    QString cep = p.cep;
    for (const QChar c : u" (),-./"_s)
        cep.remove(c);
    pos("CEPEMP", cep);
    pos("EMAILEMP", p.email);
    // The city's code has no box on the screen, so it goes straight into the row in memory and
    // waits there for the save.
    m_telas[size_t(m_atual)].linha.SetID_CIDADE(m_ctx.DM().Enderecos().BuscaCodigoIbge(p.municipio, p.uf));
    qobject_cast<QLineEdit *>(Campo(u"DDDEMP"_s))->setText(p.ddd);
    qobject_cast<QLineEdit *>(Campo(u"FONEMP"_s))->setText(p.telefone);
}

void Tf_cademp::AjustarBarrasModo2()
{
    // Runs on a click and after each company is shown. Ticking the box with no count of digits
    // chosen selects "4"; unticking greys the combo but keeps its value.
    const bool modo2 = qobject_cast<QCheckBox *>(Campo(u"LERBARRASMOD2"_s))->isChecked();
    cbModo2->setEnabled(modo2);
    lbModo2->setEnabled(modo2);
    if (modo2 && cbModo2->currentText().trimmed().isEmpty())
        cbModo2->setCurrentIndex(cbModo2->findText(u"4"_s));
}

void Tf_cademp::DBEdit107Change()
{
    auto *e = qobject_cast<QLineEdit *>(Campo(u"CNPJEMP"_s));
    // setText calls this handler again, and the comparison ends that once masking the text changes
    // nothing. The cursor goes to the end, after any sign the mask has added.
    const QString mascarado = shell::CadastroDeEmpresas::MascaraCpfCnpj(e->text());
    if (mascarado != e->text()) {
        e->setText(mascarado);
        e->setCursorPosition(int(mascarado.size()));
    }
}

void Tf_cademp::DBCheckBox7Click()
{
    const bool industria = qobject_cast<QCheckBox *>(Campo(u"INDUSTRIA"_s))->isChecked();
    cbCstReducao->setVisible(industria);
    lbCstReducao->setVisible(industria);
    // Unticking also drops the reduction code, both from the list and from the row, so a code that
    // is no longer visible is not kept.
    if (!industria) {
        cbCstReducao->setCurrentIndex(-1);
        if (m_atual >= 0)
            m_telas[size_t(m_atual)].linha.SetCSTReducaoBC(QString());
    }
}

void Tf_cademp::btnComPorMkpClick()
{
    // The lines are read from the register at each opening, so changes left unsaved in the grid
    // earlier do not come back.
    gridComissao->setRowCount(0);
    if (m_atual < 0)
        return;
    for (const shell::ComissaoPorMarkup &c : m_cadastro->Comissoes(m_telas[size_t(m_atual)].linha.CDEMP())) {
        const int r = gridComissao->rowCount();
        gridComissao->insertRow(r);
        gridComissao->setItem(r, 0, new QTableWidgetItem(c.markup.toString(2)));
        gridComissao->setItem(r, 1, new QTableWidgetItem(c.comissao.toString(2)));
    }
    PanelComissao->show();
}

void Tf_cademp::BitBtn7Click()
{
    // Takes the line out of the grid only; the register changes when "Salvar" hands over the lines
    // that remain.
    if (gridComissao->currentRow() >= 0)
        gridComissao->removeRow(gridComissao->currentRow());
}

void Tf_cademp::btnSalvarClick()
{
    if (m_atual < 0)
        return;
    QList<shell::ComissaoPorMarkup> linhas;
    for (int r = 0; r < gridComissao->rowCount(); ++r) {
        // A cell that was not filled in has no item and reads as empty.
        auto texto = [this, r](int c) { return gridComissao->item(r, c) ? gridComissao->item(r, c)->text() : QString(); };
        // A line blank in both columns is skipped; one with a single value goes on to the
        // conversion, which names the column it reads.
        if (texto(0).trimmed().isEmpty() && texto(1).trimmed().isEmpty())
            continue;
        linhas.append({shell::GravacaoDaEmpresa::NumeroMostrado(texto(0), u"Markup Até %"_s),
                       shell::GravacaoDaEmpresa::NumeroMostrado(texto(1), u"Comissão %"_s)});
    }
    // All the lines go over together, and the success message depends on the answer.
    if (m_cadastro->SalvarComissoes(m_telas[size_t(m_atual)].linha.CDEMP(), linhas))
        MensagemOK(u"Registros Salvos com Sucesso!"_s);
}

void Tf_cademp::brnFecharClick()
{
    PanelComissao->hide();
}

void Tf_cademp::spCertificadoClick()
{
    // This filter has no bars, so escolherArquivoPara passes it on unchanged.
    escolherArquivoPara(u"CAMINHODOCERTIFICADO"_s, u"Certificado (*.pfx)"_s);
}

void Tf_cademp::escolherArquivoPara(const QString &coluna, const QString &filtro)
{
    // The picture dialog's filter in the form the file dialog reads.
    QString f = filtro;
    if (f.contains(u'|')) {
        const QStringList partes = f.split(u'|');
        QStringList filtros;
        // Takes name and pattern two at a time: "Bitmap|*.bmp|png|*.png" becomes "Bitmap
        // (*.bmp);;png (*.png)". A last name without a pattern is left out.
        for (int i = 0; i + 1 < partes.size(); i += 2)
            filtros << u"%1 (%2)"_s.arg(partes[i], partes[i + 1]);
        f = filtros.join(u";;"_s);
    }
    // A cancelled dialog gives an empty name, and the path already in the box stays.
    const QString arquivo = EscolherArquivo(f);
    if (!arquivo.isEmpty())
        qobject_cast<QLineEdit *>(Campo(coluna))->setText(arquivo);
}

void Tf_cademp::escolherPastaPara(const QString &coluna)
{
    qobject_cast<QLineEdit *>(Campo(coluna))->setText(EscolherPasta());
}

} // namespace vx::app::forms
