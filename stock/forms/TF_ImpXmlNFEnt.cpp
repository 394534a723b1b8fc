/*
 * Reads a supplier's NF-e from an XML file or from the SEFAZ area, lets the user correct it in two
 * grids and brings it into the system. Both sources go through lerComTratamento, which puts the
 * invoice in m_nota, and mostrarNota then draws the screen from it. The two column tables bind
 * each grid column to a field, so the same entry serves to show a value and to write an edit back
 * to m_nota. m_preenchendo is raised while code fills cells, because the grids' cellChanged signal
 * does not tell typing from filling. ImportarNota works from m_nota, not from the cells, and
 * consults the authority before it writes.
 */
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/CamposDoEstoque.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/SystemInfo.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/forms/PainelSefaz.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"
#include "stock/products/ListasDoEstoque.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <variant>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

// How a column shows its value and reads back what the user typed.
enum class Formato {
    // For text, integer and date fields the type of the member decides how the value is shown.
    // Their format matters only for alignment and for whether a date may be left empty.
    Texto,
    Inteiro,
    Valor,       // ",0.00"
    Quantidade,  // ",0.00##"
    Fator,       // "0.##"
    Numero,      // a float without a format: every decimal it has
    Data,        // "DD/MM/YYYY"
    DataOpcional // the same, and may be left empty
};

// Pointer to the field behind a column. The type it holds selects the branch in textoDe and
// gravar, and two columns compare equal when they point to the same member, which the edit
// handlers use to recognise a field wherever its column stands.
template <class T>
using Membro = std::variant<QString T::*, int T::*, Currency T::*, QDateTime T::*>;

// A column of one of the two grids: the field it is named after, its
// caption when it differs, the value behind it (copies such as "SUBTOTAL"
// and vProd show one value, so an edit of either reaches the same place),
// its format and the text length of the field.
template <class T>
struct Coluna
{
    // Also the caption when titulo is null.
    const char *campo;
    const char16_t *titulo;
    Membro<T> membro;
    Formato formato;
    // Zero means no limit. The limit is applied twice, by the cell editor while typing and by
    // gravar when the text is stored.
    int tamanho = 0;
    bool editavel = true;
    // For codes kept as text that should still line up on the right; numeric formats do so without
    // it.
    bool aDireita = false;

    QString Titulo() const { return titulo ? QString::fromUtf16(titulo) : QString::fromLatin1(campo); }
};

using N = NFeDoFornecedor;
using I = ItemDaNFe;

// The invoice grid, in the order of the screen. The access key stays as the
// document has it: it is what the authority is asked about and what keeps
// the same invoice from being received twice.
const Coluna<N> kColunasDaNota[] = {
    {"cNF", u"Nota", &N::cNF, Formato::Texto, 20},
    {"Modelo", nullptr, &N::Modelo, Formato::Inteiro},
    {"Serie", nullptr, &N::Serie, Formato::Texto, 20},
    {"dhEmi", u"Emissao", &N::dhEmi, Formato::Data},
    {"xNome", u"Fornecedor", &N::xNome, Formato::Texto, 60},
    {"CNPJCPF", u"CNPJ", &N::CNPJCPF, Formato::Texto, 30},
    {"ie", u"IE", &N::ie, Formato::Texto, 20},
    {"Fone", u"FONE", &N::Fone, Formato::Texto, 20},
    {"TOTPRO", u"SUBTOTAL", &N::vProd, Formato::Valor},
    {"Desc", u"DESC", &N::vDesc, Formato::Valor},
    {"TOTNF", u"TOTAL", &N::vNF, Formato::Valor},
    {"xLgr", u"ENDERECO", &N::xLgr, Formato::Texto, 60},
    {"xCpl", u"COMPLEMENTO", &N::xCpl, Formato::Texto, 60},
    {"nro", u"NUMERO", &N::nro, Formato::Texto, 10},
    {"xBairro", u"BAIRRO", &N::xBairro, Formato::Texto, 30},
    {"xMun", u"CIDADE", &N::xMun, Formato::Texto, 30},
    {"UF", nullptr, &N::UF, Formato::Texto, 2},
    {"CEP", nullptr, &N::CEP, Formato::Inteiro},
    {"natOp", u"Natureza da Operação", &N::natOp, Formato::Texto, 60},
    {"BCALCST", nullptr, &N::vBCST, Formato::Valor},
    {"ICMSST", nullptr, &N::vST, Formato::Valor},
    {"ICMSDeson", nullptr, &N::vICMSDeson, Formato::Valor},
    {"BCALCICMS", nullptr, &N::vBC, Formato::Valor},
    {"VlIcms", nullptr, &N::vICMS, Formato::Valor},
    {"BCALCPIS", nullptr, &N::BCALCPIS, Formato::Valor},
    {"vlPis", nullptr, &N::vPIS, Formato::Valor},
    {"BCALCCofins", nullptr, &N::BCALCCofins, Formato::Valor},
    {"vlCOFINS", nullptr, &N::vCOFINS, Formato::Valor},
    {"DTSaiEnt", nullptr, &N::DTSaiEnt, Formato::DataOpcional},
    {"vFrete", nullptr, &N::vFrete, Formato::Valor},
    {"ChaveNFe", nullptr, &N::ChaveNFe, Formato::Texto, 120, false},
    {"Protocolo", nullptr, &N::Protocolo, Formato::Texto, 30},
    {"Recibo", nullptr, &N::Recibo, Formato::Texto, 30},
    {"xFant", u"Fantasia", &N::xFant, Formato::Texto, 30},
    {"xMotivo", nullptr, &N::xMotivo, Formato::Texto, 120},
    {"CRT", nullptr, &N::CRT, Formato::Inteiro},
    {"vBC", nullptr, &N::vBC, Formato::Valor},
    {"vICMS", nullptr, &N::vICMS, Formato::Valor},
    {"vICMSDeson", nullptr, &N::vICMSDeson, Formato::Valor},
    {"vFCP", nullptr, &N::vFCP, Formato::Valor},
    {"vBCST", nullptr, &N::vBCST, Formato::Valor},
    {"vST", nullptr, &N::vST, Formato::Valor},
    {"vFCPST", nullptr, &N::vFCPST, Formato::Valor},
    {"vFCPSTRet", nullptr, &N::vFCPSTRet, Formato::Valor},
    {"vProd", nullptr, &N::vProd, Formato::Valor},
    {"vSeg", nullptr, &N::vSeg, Formato::Valor},
    {"vDesc", nullptr, &N::vDesc, Formato::Valor},
    {"vII", nullptr, &N::vII, Formato::Valor},
    {"vIPI", nullptr, &N::vIPI, Formato::Valor},
    {"vIPIDevol", nullptr, &N::vIPIDevol, Formato::Valor},
    {"vPIS", nullptr, &N::vPIS, Formato::Valor},
    {"vCOFINS", nullptr, &N::vCOFINS, Formato::Valor},
    {"vOutro", nullptr, &N::vOutro, Formato::Valor},
    {"vNF", nullptr, &N::vNF, Formato::Valor},
    {"cMun", u"CODIBGE", &N::cMun, Formato::Inteiro},
    {"ModFrete", nullptr, &N::ModFrete, Formato::Inteiro},
};
// The position in this table is the grid's column number, for the headers, the editor's length
// limit and notaEditada alike. The assertion stops the build when an entry is added or dropped
// without the count being changed too.
static_assert(std::size(kColunasDaNota) == 56);

// The item grid. qTrib and vUnTrib follow "FATOR X", the quantity and the
// price whenever one of these is corrected, so they are shown, not typed.
const Coluna<I> kColunasDoItem[] = {
    {"cProd", u"Código", &I::cProd, Formato::Texto, 20},
    {"cEANTrib", nullptr, &I::cEANTrib, Formato::Texto, 18},
    {"xProd", u"Descrição", &I::xProd, Formato::Texto, 200},
    {"FatorX", u"FATOR X", &I::FatorX, Formato::Fator},
    {"uTrib", nullptr, &I::uTrib, Formato::Texto, 3},
    {"qTrib", nullptr, &I::qTrib, Formato::Numero, 0, false},
    {"vUnTrib", nullptr, &I::vUnTrib, Formato::Numero, 0, false},
    {"vUnCom", u"Preço", &I::vUnCom, Formato::Quantidade},
    {"vDesc", u"Desc.", &I::vDesc, Formato::Quantidade},
    {"vProd", u"Total", &I::vProd, Formato::Quantidade},
    {"NCM", nullptr, &I::NCM, Formato::Texto, 20},
    {"CFOP", nullptr, &I::CFOP, Formato::Texto, 20},
    {"CEST", nullptr, &I::CEST, Formato::Texto, 20},
    {"CSOSN", nullptr, &I::CSOSN, Formato::Texto, 20, true, true},
    {"CST_ICMS", nullptr, &I::CST_ICMS, Formato::Texto, 20, true, true},
    {"PercICMS", nullptr, &I::pICMS, Formato::Valor},
    {"ICMS", nullptr, &I::vICMS, Formato::Valor},
    {"PercIPI", nullptr, &I::pIPI, Formato::Valor},
    {"IPI", nullptr, &I::vIPI, Formato::Valor},
    {"CST_PIS", nullptr, &I::CST_PIS, Formato::Texto, 20},
    {"PercPIS", nullptr, &I::pPIS, Formato::Valor},
    {"PIS", nullptr, &I::vPIS, Formato::Valor},
    {"CST_COFINS", nullptr, &I::CST_COFINS, Formato::Texto, 20},
    {"PercCofins", nullptr, &I::pCOFINS, Formato::Valor},
    {"COFINS", nullptr, &I::vCOFINS, Formato::Valor},
    {"RedBC", nullptr, &I::RedBC, Formato::Valor},
    {"cstOrig", nullptr, &I::cstOrig, Formato::Texto, 1},
    {"orig", nullptr, &I::orig, Formato::Inteiro},
    {"cst", nullptr, &I::cst, Formato::Texto, 20},
    {"pICMS", nullptr, &I::pICMS, Formato::Valor},
    {"vICMS", nullptr, &I::vICMS, Formato::Valor},
    {"pRedBC", nullptr, &I::pRedBC, Formato::Valor},
    {"cEAN", u"Barcode", &I::cEAN, Formato::Texto, 20},
    {"uCom", u"UND", &I::uCom, Formato::Texto, 3},
    {"qCom", u"QTDE", &I::qCom, Formato::Quantidade},
};
// "PercICMS" and pICMS point to one member, as do "ICMS" and vICMS, while RedBC and pRedBC are two
// separate fields.
static_assert(std::size(kColunasDoItem) == 35);

// Defined by exclusion: a format added to the enum counts as a number, and is right-aligned,
// unless it is named here.
bool numerico(Formato f) { return f != Formato::Texto && f != Formato::Data && f != Formato::DataOpcional; }

// Applies to Currency members only. Formato::Numero reaches the default branch and starts from all
// the decimals the type holds, while a factor is cut to two before its trailing zeros go.
QString numeroExibido(Currency v, Formato f)
{
    switch (f) {
    case Formato::Valor: return NumeroExibido(v, 2, 2);
    case Formato::Quantidade: return NumeroExibido(v, 4, 2);
    case Formato::Fator: return SemZerosNoFim(v.toString(2, false));
    default: return SemZerosNoFim(v.toString(Currency::Decimals, false));
    }
}

// Text of one field for its cell. std::visit resolves the member's type at compile time, and the
// last branch takes whatever is not text, integer or Currency, which today means the dates.
template <class T>
QString textoDe(const T &registro, const Coluna<T> &c)
{
    return std::visit(
        [&](auto m) -> QString {
            using V = std::remove_cvref_t<decltype(registro.*m)>;
            const V &v = registro.*m;
            if constexpr (std::is_same_v<V, QString>)
                return v;
            else if constexpr (std::is_same_v<V, int>)
                return QString::number(v);
            else if constexpr (std::is_same_v<V, Currency>)
                return numeroExibido(v, c.formato);
            else
                return DiaLongo(v);
        },
        c.membro);
}

// A number as typed: "," is the decimal separator; a text without one takes
// a typed "." as it, one with it reads "." as the thousands (the grid's own
// "1.234,50" edited in place).
std::optional<Currency> valorDigitado(QString t)
{
    // Empty text counts as zero, so clearing a value cell stores 0; text that cannot be parsed
    // gives an empty optional.
    t = t.trimmed();
    if (t.isEmpty())
        return Currency();
    // "12.5" becomes "12,5" and "1.234,50" stays as it is. A lone "1.234" becomes "1,234", a
    // little over one and not one thousand two hundred thirty-four.
    if (!t.contains(u','))
        t.replace(u'.', u',');
    return Currency::parse(t);
}

// A factor the taxable unit price cannot be divided by.
const QString kFatorRecusado = u"Informe um fator maior que zero."_s;

// Writes what the user typed into the record; the refusal's message when
// the text does not fit the column (the record then keeps its value).
template <class T>
std::optional<QString> gravar(T &registro, const Coluna<T> &c, const QString &digitado)
{
    // Each branch checks before it assigns, which is what keeps the record unchanged on a refusal;
    // an empty optional means the value was stored.
    return std::visit(
        [&](auto m) -> std::optional<QString> {
            using V = std::remove_cvref_t<decltype(registro.*m)>;
            if constexpr (std::is_same_v<V, QString>) {
                // Text that is too long is cut, not refused: with the limit of 2 on UF, "SPX" is
                // stored as "SP".
                registro.*m = c.tamanho > 0 ? digitado.left(c.tamanho) : digitado;
            } else if constexpr (std::is_same_v<V, int>) {
                const QString t = digitado.trimmed();
                bool ok = true;
                // An empty cell stores 0. Text with decimals such as "1,5" fails toInt and is
                // refused, as are negative numbers.
                const int v = t.isEmpty() ? 0 : t.toInt(&ok);
                if (!ok || v < 0)
                    return u"Informe um número inteiro."_s;
                registro.*m = v;
            } else if constexpr (std::is_same_v<V, Currency>) {
                const std::optional<Currency> v = valorDigitado(digitado);
                // Tested before the general check so that empty, unreadable, zero and negative
                // factors all get the message about the factor.
                if (c.formato == Formato::Fator && (!v || *v <= Currency()))
                    // A factor of 0 would divide the unit price by zero.
                    return kFatorRecusado;
                // Zero is accepted here, unlike for the factor; only unreadable and negative
                // values are refused.
                if (!v || v->isNegative())
                    return u"Informe um valor válido."_s;
                registro.*m = *v;
            } else {
                const QString t = digitado.trimmed();
                // Only an optional date can be emptied. For a plain date, empty text goes on to
                // fromString, gives an invalid date and is refused.
                if (t.isEmpty() && c.formato == Formato::DataOpcional) {
                    registro.*m = QDateTime();
                    return std::nullopt;
                }
                const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
                if (!d.isValid())
                    return u"Informe uma data válida (DD/MM/AAAA)."_s;
                QDateTime &momento = registro.*m;
                // Only the day is typed, so the time and time zone already in the field are kept:
                // 14:30 on the 3rd corrected to the 5th stays 14:30. A field without a valid
                // moment gets midnight.
                momento = momento.isValid() ? QDateTime(d, momento.time(), momento.timeZone()) : QDateTime(d, QTime(0, 0));
            }
            return std::nullopt;
        },
        c.membro);
}

// Captions in table order, so header k belongs to colunas[k]; the array's size is deduced from the
// table itself.
template <class T, std::size_t K>
QStringList titulosDe(const Coluna<T> (&colunas)[K])
{
    QStringList t;
    for (const Coluna<T> &c : colunas)
        t << c.Titulo();
    return t;
}

// Draws one record into an existing row. Writing the cells fires cellChanged, so callers raise
// m_preenchendo first, or the edit handlers would take the fill for typing.
template <class T, std::size_t K>
void preencherLinha(QTableWidget *grade, int linha, const T &registro, const Coluna<T> (&colunas)[K])
{
    for (int k = 0; k < int(K); ++k) {
        const Coluna<T> &c = colunas[k];
        QTableWidgetItem *it = grade->item(linha, k);
        // Cells are created once and reused afterwards. Flags and alignment are therefore set only
        // here, and a refill after an edit changes the text but keeps the colours given by
        // ColorirNota.
        if (!it) {
            it = new QTableWidgetItem;
            if (!c.editavel)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c.aDireita || numerico(c.formato))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(linha, k, it);
        }
        it->setText(textoDe(registro, c));
    }
}

// The editor of a text column takes no more characters than its field holds.
class EditorDaGrade : public QStyledItemDelegate
{
public:
    // tamanho maps a column number to its text limit. The owner matters because a view does not
    // take ownership of its delegate; the grid passed as parent deletes it.
    EditorDaGrade(QObject *dono, std::function<int(int)> tamanho)
        : QStyledItemDelegate(dono), m_tamanho(std::move(tamanho))
    {
    }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The cast lets any other kind of editor through unchanged. Columns with limit 0, such as
        // the numeric ones, keep the line edit's own default.
        if (auto *e = qobject_cast<QLineEdit *>(w); e && m_tamanho(indice.column()) > 0)
            e->setMaxLength(m_tamanho(indice.column()));
        return w;
    }

private:
    std::function<int(int)> m_tamanho;
};

} // namespace

// The order counts: criarMenuSefaz reads the toggle button's text and both grids, which montarTela
// creates, and the grid style can only reach grids that already exist.
TF_ImpXmlNFEnt::TF_ImpXmlNFEnt(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ImpXmlNFEnt"_s);
    setWindowTitle(u"Importar arquivos XML das Notas de Entrada"_s);
    montarTela();
    criarMenuSefaz();
    AplicaEstiloNasGrades(this);
}

TF_ImpXmlNFEnt::~TF_ImpXmlNFEnt() = default;

// Builds the screen from top to bottom and connects the signals at the end, when every widget the
// handlers touch has been created.
void TF_ImpXmlNFEnt::montarTela()
{
    const TStyles &tema = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    QFrame *faixaDoCaminho = ui::controles::faixa(this, "Panel8", tema.SecondaryColor);
    auto *caminho = new QHBoxLayout(faixaDoCaminho);
    caminho->addWidget(new QLabel(u"Local do arquivo XML"_s, this));
    edtCaminhoDaPasta = new QLineEdit(this);
    edtCaminhoDaPasta->setObjectName(u"edtCaminhoDaPasta"_s);
    caminho->addWidget(edtCaminhoDaPasta, 1);
    SpeedButton1 = new QPushButton(u"..."_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setFlat(true);
    caminho->addWidget(SpeedButton1);
    raiz->addWidget(faixaDoCaminho);

    QFrame *pnlControleSefaz = ui::controles::faixa(this, "pnlControleSefaz", tema.SecondaryColor);
    auto *controleSefaz = new QHBoxLayout(pnlControleSefaz);
    controleSefaz->setContentsMargins(0, 0, 0, 0);
    controleSefaz->addStretch();
    btnAlternarSefaz = new QPushButton(u"> Area SEFAZ"_s, this);
    btnAlternarSefaz->setObjectName(u"btnAlternarSefaz"_s);
    btnAlternarSefaz->setAutoDefault(false);
    controleSefaz->addWidget(btnAlternarSefaz);
    raiz->addWidget(pnlControleSefaz);
    pnlSefaz = new nfe::PainelSefaz(m_contexto, this);
    // Starts closed, in agreement with the "> Area SEFAZ" text of the toggle button.
    pnlSefaz->hide();
    // A note chosen in the SEFAZ list comes into this screen's grids.
    pnlSefaz->AoCarregarNota = [this](const QString &, const QString &xml) {
        // An Error from the read passes out to the panel that made the call, and the focus then
        // stays where it was.
        CarregarXmlDaSefaz(xml);
        DBGrid1->setFocus();
    };
    raiz->addWidget(pnlSefaz, 1);

    raiz->addWidget(new QLabel(u"Nota Fiscal de Entrada"_s, this));
    // Starts without rows; mostrarNota gives it a single one, for the invoice loaded, which is why
    // the height can be capped below.
    DBGrid1 = new QTableWidget(0, int(std::size(kColunasDaNota)), this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels(titulosDe(kColunasDaNota));
    DBGrid1->setItemDelegate(new EditorDaGrade(DBGrid1, [](int c) { return kColunasDaNota[c].tamanho; }));
    DBGrid1->setMaximumHeight(90);
    raiz->addWidget(DBGrid1);

    raiz->addWidget(new QLabel(u"Itens da Nota"_s, this));
    DBGrid2 = new QTableWidget(0, int(std::size(kColunasDoItem)), this);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    DBGrid2->setHorizontalHeaderLabels(titulosDe(kColunasDoItem));
    DBGrid2->setItemDelegate(new EditorDaGrade(DBGrid2, [](int c) { return kColunasDoItem[c].tamanho; }));
    // One selected row at a time, since the association panel below works on the current item.
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Needed for F2 to open the product search from the grid; edtCDItem gets the same filter
    // below.
    DBGrid2->installEventFilter(this);
    raiz->addWidget(DBGrid2, 1);

    QFrame *barra = ui::controles::faixa(this, "Panel2", tema.SecondaryColor);
    auto *rodape = new QHBoxLayout(barra);
    // The association panel: its hint shows over every control in it.
    QFrame *painelDaAssociacao = ui::controles::faixa(this, "Panel12");
    painelDaAssociacao->setAutoFillBackground(false);
    painelDaAssociacao->setToolTip(u"Trocar por outro produto"_s);
    auto *associacao = new QGridLayout(painelDaAssociacao);
    associacao->setContentsMargins(0, 0, 0, 0);
    associacao->addWidget(new QLabel(u"Código:"_s, this), 0, 0);
    lbCodigo = new QLabel(this);
    lbCodigo->setObjectName(u"lbCodigo"_s);
    associacao->addWidget(lbCodigo, 0, 1);
    associacao->addWidget(new QLabel(u"Total de Produtos"_s, this), 0, 2);
    lbtotalProdutos = new QLabel(u"0,00"_s, this);
    lbtotalProdutos->setObjectName(u"lbtotalProdutos"_s);
    associacao->addWidget(lbtotalProdutos, 0, 3);
    associacao->addWidget(new QLabel(u"Item:"_s, this), 1, 0);
    lbDeitem = new QLabel(this);
    lbDeitem->setObjectName(u"lbDeitem"_s);
    associacao->addWidget(lbDeitem, 1, 1);
    associacao->addWidget(new QLabel(u"Associar ao Item:"_s, this), 1, 2);
    edtCDItem = new QLineEdit(this);
    edtCDItem->setObjectName(u"edtCDItem"_s);
    edtCDItem->installEventFilter(this);
    ui::TeclasDaTela::de(this)
        .somenteDigitos(edtCDItem, u"\rInforme somente números!"_s)
        .enterFaz(edtCDItem, [this] {
            AssociarItem();
            return false;
        });
    associacao->addWidget(edtCDItem, 1, 3);
    btnPesquisar = new QPushButton(u"F2"_s, this);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnPesquisar->setAutoDefault(false);
    associacao->addWidget(btnPesquisar, 1, 4);
    rodape->addWidget(painelDaAssociacao);
    chkNfOutra = new QCheckBox(this);
    chkNfOutra->setObjectName(u"chkNfOutra"_s);
    chkNfOutra->setToolTip(u"Nota emitida para outra empresa"_s);
    rodape->addWidget(chkNfOutra);
    rodape->addStretch();
    // The button is taken by reference to the pointer, so the call fills the member itself;
    // buttons appear in the footer in the order of the calls.
    const auto botao = [this, rodape](QPushButton *&b, const char *nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        rodape->addWidget(b);
    };
    botao(btnImportar, "btnImportar", u"Importar"_s, u"Importar os dados da tela para o sistema"_s);
    botao(btnLimparTela, "btnLimparTela", u"Limpar"_s, u"Limpar a tela"_s);
    botao(btnCarregarXml, "btnCarregarXml", u"Carregar XML"_s, u"Carregar o arquivo XML informado"_s);
    botao(btnSair, "btnSair", u"Sair"_s, u"Sair ou Fechar"_s);
    raiz->addWidget(barra);
    lbSefaz = new QLabel(this);
    lbSefaz->setObjectName(u"lbSefaz"_s);
    lbSefaz->setWordWrap(true);
    raiz->addWidget(lbSefaz);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { EscolherArquivo(); });
    connect(btnCarregarXml, &QPushButton::clicked, this, [this] { LerXmlDaNota(); });
    // isHidden reports whether the panel itself was hidden, while isVisible would also be false
    // whenever the window around it is not on screen.
    connect(btnAlternarSefaz, &QPushButton::clicked, this, [this] { MostrarAreaSefaz(pnlSefaz->isHidden()); });
    connect(btnLimparTela, &QPushButton::clicked, this, [this] { LimparTela(); });
    // ImportarNota reports failure by throwing, so the success message is reached only after a
    // complete import. The Error is turned into a message here and not inside the method, which
    // leaves other callers free to handle it.
    connect(btnImportar, &QPushButton::clicked, this, [this] {
        try {
            ImportarNota();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        MensagemOK(u"Nota Fiscal Importada com Sucesso!"_s);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        Q_EMIT fechada();
        close();
    });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { PesquisarProduto(); });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { mostrarItemAtual(); });
    // The third argument is the previous row: moving between columns of the invoice does not query
    // the supplier again, and neither does a change while the grid is being filled.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha >= 0 && linha != anterior && !m_preenchendo)
            procurarFornecedor();
    });
    // A manifest accepted colours the invoice of that key.
    connect(pnlSefaz, &nfe::PainelSefaz::trabalhoConcluido, this, [this] { ColorirNota(); });
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int l, int c) { itemEditado(l, c); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) { notaEditada(l, c); });
}

AmbienteDoRecebimento TF_ImpXmlNFEnt::ambiente() const
{
    return AmbienteDaSessao(m_contexto);
}

// Common path of both sources; ler does the actual parsing. Whatever is thrown is passed on after
// the screen has been redrawn, so LerXmlDaNota shows the message itself while CarregarXmlDaSefaz
// leaves it to its caller.
void TF_ImpXmlNFEnt::lerComTratamento(const std::function<NFeDoFornecedor()> &ler)
{
    // The old invoice is dropped before the read, so that a failure leaves an empty screen and not
    // a previous invoice that could be imported by mistake.
    m_nota.reset();
    m_fornecedor = 0;
    try {
        NFeDoFornecedor n = ler();
        Session &s = m_contexto.DM().Conexao();
        // The products are associated on the local copy, and m_nota receives it only once that
        // worked. The supplier found here serves the association; m_fornecedor is set when
        // mostrarNota selects the invoice row.
        PreAssociar(s, n, FornecedorDoEmitente(s, n.CNPJCPF, n.ie));
        m_nota = std::move(n);
    } catch (...) {
        mostrarNota();
        throw;
    }
    mostrarNota();
}

void TF_ImpXmlNFEnt::EscolherArquivo()
{
    // The folder of the file last named, else the user's own (the drive's
    // root of a Windows shop has no counterpart here).
    const QFileInfo atual(edtCaminhoDaPasta->text().trimmed());
    // The empty test comes first because the directory of an empty path is the current one, which
    // exists and would hide the fallback to the home folder.
    const QString pasta = !atual.filePath().isEmpty() && atual.dir().exists() ? atual.absolutePath() : QDir::homePath();
    QFileDialog d(this, u"Local do arquivo XML"_s, pasta, u"*.xml"_s);
    d.setObjectName(u"OpenDialog1"_s);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(u"xml"_s);
    d.selectFile(u"nfe.xml"_s);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    edtCaminhoDaPasta->setText(d.selectedFiles().first());
    if (edtCaminhoDaPasta->text().trimmed().isEmpty())
        return;
    // A chosen file is read at once, without waiting for "Carregar XML".
    LerXmlDaNota();
}

void TF_ImpXmlNFEnt::LerXmlDaNota()
{
    const QString caminho = edtCaminhoDaPasta->text().trimmed();
    // Reading with no path empties the screen instead of reporting an error; mostrarNota also
    // resets the supplier.
    if (caminho.isEmpty()) {
        m_nota.reset();
        mostrarNota();
        return;
    }
    try {
        lerComTratamento([&] { return LerArquivoDaNFe(caminho, ConfiguracaoDaImportacao()); });
    } catch (const Error &e) {
        // By now lerComTratamento has already emptied the grids, so only the message is left to
        // do.
        MensagemDoErro(e);
    }
}

void TF_ImpXmlNFEnt::CarregarXmlDaSefaz(const QString &xml)
{
    lerComTratamento([&] { return LerNFeDoFornecedor(xml, ConfiguracaoDaImportacao()); });
    // Reached only after a successful read; if it throws, the box keeps its text.
    edtCaminhoDaPasta->setText(u"XML carregado da SEFAZ"_s);
}

// Asks the authority about the invoice and returns its verdict with a text for the user. When
// m_conferir is set it answers instead, and no component is created.
nfe::ConferenciaDaAutorizacao TF_ImpXmlNFEnt::conferirNaSefaz(const NFeDoFornecedor &nota)
{
    if (m_conferir)
        return m_conferir(nota);
    nfe::ConferenciaDaAutorizacao r;
    std::shared_ptr<nfe::TVIVoNFe> componente;
    try {
        componente = nfe::FabricaPadrao(m_contexto)(m_contexto.EmpresaAtual(), nfe::TpcnModeloDF::moNFe);
    } catch (const Error &e) {
        // No query can be made without the component. The result keeps its initial verdict, which
        // ImportarNota then evaluates, and the message tells the user what was and was not
        // checked.
        r.mensagem = u"Não foi possível consultar a NF-e na SEFAZ (%1): a nota foi conferida só pelo XML e pela "
                     "assinatura."_s.arg(e.message());
        return r;
    }
    // The work writes into r by reference, so this call has to have finished before r is returned.
    ExecutarComProgresso(this, u"Consulta na SEFAZ"_s, u"Consultando a NF-e %1 na SEFAZ..."_s.arg(nota.Chave()), false,
                         [&](AndamentoDoTrabalho &) { r = ConferirNaSefaz(*componente, nota); });
    return r;
}

// Returns the number given by ImportarNFe and throws Error when no invoice is loaded, when the
// check refuses it or when the import fails. The invoice is not cleared from the screen here.
int TF_ImpXmlNFEnt::ImportarNota()
{
    if (!m_nota)
        throw Error(MensagensDaImportacao::SemXml);
    // Before anything enters the stock: the authority's register of the key
    // must be this very document.
    const nfe::ConferenciaDaAutorizacao conferencia = conferirNaSefaz(*m_nota);
    // Set before the verdict is tested, so the authority's answer stays readable on the screen
    // after a refusal as well as after an acceptance.
    lbSefaz->setText(conferencia.mensagem);
    if (!conferencia.permiteEntrada())
        throw Error(u"A NF-e foi recusada:\n"_s + conferencia.mensagem);
    OpcoesDaImportacao o;
    o.outraEmpresa = chkNfOutra->isChecked();
    // Taken once, so the import and the signal name the same company.
    const AmbienteDoRecebimento a = ambiente();
    const int nrreq = ImportarNFe(m_contexto.DM().Conexao(), *m_nota, o, a);
    // Sent only after ImportarNFe has returned; an import that throws announces nothing.
    Q_EMIT notaImportada(nrreq, a.empresaLogada);
    return nrreq;
}

// Loads and imports in one go. Nothing is caught, so the caller receives the Error of either step,
// and the chkNfOutra box counts as it stands on the screen.
int TF_ImpXmlNFEnt::ImportarXmlDaSefaz(const QString &xml)
{
    CarregarXmlDaSefaz(xml);
    return ImportarNota();
}

void TF_ImpXmlNFEnt::MostrarAreaSefaz(bool aberta)
{
    pnlSefaz->setVisible(aberta);
    // This text carries the open or closed state, and MenuDe copies it into the context menu.
    btnAlternarSefaz->setText(aberta ? u"v Area SEFAZ"_s : u"> Area SEFAZ"_s);
}

void TF_ImpXmlNFEnt::LimparTela()
{
    m_nota.reset();
    m_fornecedor = 0;
    edtCaminhoDaPasta->clear();
    // Of the SEFAZ area only the returned text is cleared; its list of notes stays.
    pnlSefaz->lblRetornoSefaz->clear();
    mostrarNota();
}

// Redraws everything from m_nota, or empties the screen when there is none. It has to be called
// after each change of m_nota as a whole; single edits refill just their own row.
void TF_ImpXmlNFEnt::mostrarNota()
{
    m_preenchendo = true;
    DBGrid1->setRowCount(m_nota ? 1 : 0);
    // Going through zero rows discards the previous invoice's items and with them the current row,
    // so the selection below starts afresh.
    DBGrid2->setRowCount(0);
    if (m_nota) {
        preencherLinha(DBGrid1, 0, *m_nota, kColunasDaNota);
        DBGrid2->setRowCount(int(m_nota->itens.size()));
        for (int l = 0; l < m_nota->itens.size(); ++l)
            preencherLinha(DBGrid2, l, m_nota->itens.at(l), kColunasDoItem);
    }
    lbtotalProdutos->setText((m_nota ? m_nota->TotalDeProdutos() : Currency()).toString(2));
    m_preenchendo = false;
    if (m_nota) {
        // With row 0 still current from the previous invoice, selecting it again would fire no
        // signal. Passing through -1 makes the row change from -1 to 0, and that change runs
        // procurarFornecedor for the new invoice. It must come after m_preenchendo is lowered,
        // since the handler ignores changes while it is raised.
        DBGrid1->setCurrentCell(-1, -1);
        DBGrid1->setCurrentCell(0, 0);
    } else {
        m_fornecedor = 0;
    }
    ColorirNota();
    if (m_nota && !m_nota->itens.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
    // Called explicitly because without items no current cell changes, and the association fields
    // would keep the previous product.
    mostrarItemAtual();
}

// Zero stands for no supplier known. It is set before the lookup, so a failed query cannot leave
// the supplier of another invoice in place.
void TF_ImpXmlNFEnt::procurarFornecedor()
{
    m_fornecedor = 0;
    if (!m_nota)
        return;
    try {
        m_fornecedor = FornecedorDoEmitente(m_contexto.DM().Conexao(), m_nota->CNPJCPF, m_nota->ie);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Paints the invoice row according to the manifest event registered for its key and the current
// company.
void TF_ImpXmlNFEnt::ColorirNota()
{
    QColor cor;
    if (m_nota) {
        try {
            cor = nfe::PainelSefaz::CorDoEvento(nfe::TManifestoDoDestinatario::EventoRegistradoDaChave(
                m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(), m_nota->Chave()));
        } catch (const Error &e) {
            // The colour only tells; the invoice stays usable without it.
            GravaLogDiarioSeguro(u"TF_ImpXmlNFEnt > ColorirNota"_s, u"Erro ao ler o manifesto da nota"_s, &e);
        }
    }
    // An invalid colour is the starting value and what a failed lookup leaves; it gives empty
    // brushes, which return the cells to the style's own colours. A coloured row gets black text
    // so that it stays readable under a dark theme. With no row there are no items and nothing
    // happens.
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (QTableWidgetItem *it = DBGrid1->item(0, c)) {
            it->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
            it->setForeground(cor.isValid() ? QBrush(Qt::black) : QBrush());
        }
}

// Builds the one context menu shared by the SEFAZ list and the invoice grid. The object names are
// more than labels: MenuDe finds the actions by them and uses the result directly, so a name
// changed here must be changed there too.
void TF_ImpXmlNFEnt::criarMenuSefaz()
{
    PopupMenuSefaz = new QMenu(this);
    PopupMenuSefaz->setObjectName(u"PopupMenuSefaz"_s);
    const auto item = [this](QMenu *menu, const char *nome, const QString &texto, auto acao) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    item(PopupMenuSefaz, "miConsultarSefaz", u"Consultar SEFAZ"_s, [this] { pnlSefaz->ConsultarPendentes(); });
    item(PopupMenuSefaz, "miCarregarSefaz", u"Carregar nota escolhida"_s, [this] { pnlSefaz->CarregarNotaEscolhida(); });
    PopupMenuSefaz->addSeparator()->setObjectName(u"miSeparadorPopup1"_s);
    // The keys are collected when an entry is chosen, not when the menu is built, so they follow
    // the grid the menu was last opened on.
    nfe::PainelSefaz::AcrescentarManifestos(
        PopupMenuSefaz, {"miManifestar", "miCiencia", "miConfirmacao", "miDesconhecimento", "miOperNaoRealizada"},
        [this](nfe::TipoDeManifesto tipo) { pnlSefaz->ManifestarChaves(tipo, chavesDaOrigem()); });
    PopupMenuSefaz->addSeparator()->setObjectName(u"miSeparadorPopup2"_s);
    item(PopupMenuSefaz, "miAlternarSefaz", btnAlternarSefaz->text(),
         [this] { MostrarAreaSefaz(pnlSefaz->isHidden()); });
    for (QTableWidget *g : {pnlSefaz->grdSefaz, DBGrid1}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The requested position is relative to the viewport and not to the grid with its headers,
        // hence the mapping through the viewport.
        connect(g, &QTableWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { MenuDe(g)->popup(g->viewport()->mapToGlobal(p)); });
    }
}

// The length test follows from the NF-e access key having 44 digits; an invoice with a key of
// another length yields an empty list.
QStringList TF_ImpXmlNFEnt::chavesDaOrigem() const
{
    // Opened on the invoice grid, the menu manifests the invoice on screen;
    // on the SEFAZ list, its marked rows (else its current row).
    if (m_origem == DBGrid1)
        return m_nota && m_nota->Chave().size() == 44 ? QStringList{m_nota->Chave()} : QStringList{};
    return pnlSefaz->ChavesMarcadas();
}

// Prepares the shared menu for one grid. The origin is remembered because chavesDaOrigem needs it
// later, when a manifest entry is triggered.
QMenu *TF_ImpXmlNFEnt::MenuDe(QTableWidget *origem)
{
    m_origem = origem;
    const bool daLista = origem == pnlSefaz->grdSefaz;
    const auto acao = [this](const char *nome) {
        return PopupMenuSefaz->findChild<QAction *>(QString::fromLatin1(nome));
    };
    // Loading a chosen note makes sense only from the list, so the entry and the separator after
    // it are hidden on the invoice grid.
    acao("miCarregarSefaz")->setVisible(daLista);
    acao("miSeparadorPopup1")->setVisible(daLista);
    // The list needs a current row and at least one note; the invoice grid needs an invoice loaded
    // and shown.
    const bool temLinha = daLista ? pnlSefaz->grdSefaz->currentRow() >= 0 && !pnlSefaz->Notas().isEmpty()
                                  : m_nota.has_value() && DBGrid1->rowCount() > 0;
    acao("miManifestar")->setEnabled(temLinha);
    acao("miAlternarSefaz")->setText(btnAlternarSefaz->text());
    return PopupMenuSefaz;
}

// Shows which product the current item is associated with. The fields are cleared first, so each
// early return leaves them blank.
void TF_ImpXmlNFEnt::mostrarItemAtual()
{
    edtCDItem->clear();
    lbDeitem->clear();
    lbCodigo->clear();
    const int l = DBGrid2->currentRow();
    if (!m_nota || l < 0 || l >= m_nota->itens.size())
        return;
    const ItemDaNFe &i = m_nota->itens.at(l);
    // Code 0 or less means not associated yet; an item without a supplier code is left blank as
    // well.
    if (i.CDItem <= 0 || i.cProd.trimmed().isEmpty())
        return;
    try {
        // Queried before any text is set, so an error leaves all three fields empty. A code
        // without a description still shows its number.
        const QString descricao =
            ListasDoEstoque(m_contexto.DM().Conexao()).DescricaoDoProduto(i.CDItem).value_or(QString());
        lbDeitem->setText(descricao);
        lbCodigo->setText(QString::number(i.CDItem));
        edtCDItem->setText(QString::number(i.CDItem));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Takes an edited cell into the item and then redraws the row from the record, whether the text
// was accepted or not.
void TF_ImpXmlNFEnt::itemEditado(int linha, int coluna)
{
    if (m_preenchendo || !m_nota || linha < 0 || linha >= m_nota->itens.size())
        return;
    ItemDaNFe &i = m_nota->itens[linha];
    const Coluna<I> &c = kColunasDoItem[coluna];
    // gravar leaves the field alone when it refuses, so the refill below puts the old value back
    // in the cell.
    if (const std::optional<QString> recusa = gravar(i, c, DBGrid2->item(linha, coluna)->text())) {
        MensagemOK(*recusa);
    } else if (c.membro == Membro<I>(&I::FatorX) || c.membro == Membro<I>(&I::qCom) ||
               c.membro == Membro<I>(&I::vUnCom)) {
        // With quantity 10, price 24 and factor 12, the taxable quantity becomes 120 and the
        // taxable price 2, which keeps the product of the two at 240.
        if (i.FatorX > Currency()) {
            // The row as goods receipt takes it: the taxable quantity and
            // unit price follow the factor.
            i.qTrib = i.qCom * i.FatorX;
            i.vUnTrib = i.vUnCom / i.FatorX;
        } else {
            // A document whose taxable quantity is 0 comes with factor 0: the
            // value typed stays, the taxable ones wait for a factor.
            MensagemOK(kFatorRecusado);
        }
    }
    // The whole row is refilled and not just the cell, since one edit may change the taxable
    // values or a second column on the same field, and it also puts the typed number in the
    // column's format.
    m_preenchendo = true;
    preencherLinha(DBGrid2, linha, i, kColunasDoItem);
    m_preenchendo = false;
    // The edit may have been to the item's total, which the sum depends on.
    lbtotalProdutos->setText(m_nota->TotalDeProdutos().toString(2));
    if (linha == DBGrid2->currentRow())
        mostrarItemAtual();
}

// Counterpart of itemEditado for the invoice, which is always row 0. Fields are recognised by
// member and not by column number, so reordering the table does not break the supplier lookup.
void TF_ImpXmlNFEnt::notaEditada(int linha, int coluna)
{
    if (m_preenchendo || !m_nota || linha != 0)
        return;
    const Coluna<N> &c = kColunasDaNota[coluna];
    if (const std::optional<QString> recusa = gravar(*m_nota, c, DBGrid1->item(linha, coluna)->text()))
        MensagemOK(*recusa);
    m_preenchendo = true;
    // The copies of the edited value ("TOTAL" and vNF) show it at once.
    preencherLinha(DBGrid1, 0, *m_nota, kColunasDaNota);
    m_preenchendo = false;
    ColorirNota();
    // A corrected tax id or state registration names another supplier.
    if (c.membro == Membro<N>(&N::CNPJCPF) || c.membro == Membro<N>(&N::ie))
        procurarFornecedor();
}

// Ties the typed product code to the current item, in m_nota only; the import is what takes it
// further. An empty field changes nothing and just returns the focus to the grid.
void TF_ImpXmlNFEnt::AssociarItem()
{
    const int l = DBGrid2->currentRow();
    if (!m_nota || l < 0 || l >= m_nota->itens.size())
        return;
    const QString texto = edtCDItem->text().trimmed();
    if (!texto.isEmpty()) {
        // A number too large for int converts to 0 and is then refused like any unknown code,
        // without a query.
        const int codigo = texto.toInt();
        bool existe = false;
        try {
            existe = codigo > 0 && ListasDoEstoque(m_contexto.DM().Conexao()).ExisteProduto(codigo);
        } catch (const Error &e) {
            // The existence of the code is not known in this case, so the typed text and the focus
            // stay for another try.
            MensagemDoErro(e);
            return;
        }
        if (!existe) {
            // The row keeps the product it had; the user goes on in the grid.
            MensagemOK(u"Produto não encontrado!"_s);
            edtCDItem->clear();
        } else {
            m_nota->itens[l].CDItem = codigo;
            // Reads the description of the new product and shows it beside the code.
            mostrarItemAtual();
        }
    }
    DBGrid2->setFocus();
}

void TF_ImpXmlNFEnt::PesquisarProduto()
{
    if (!m_nota || DBGrid2->currentRow() < 0)
        return;
    shell::PedidoDeConsulta p;
    // campos and titulos run in parallel: the caption at a given position belongs to the field at
    // the same position.
    p.campos = {u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s, u"cod_do_fab"_s, u"barcodeit"_s};
    p.titulos = {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s, u"CódigoNF"_s, u"Código de Barras"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido()) {
        // Only fills the field. The association itself happens when the user confirms with Enter,
        // which runs AssociarItem and its check; a cancelled search leaves the text as it was.
        edtCDItem->setText(r.valor);
        edtCDItem->setFocus();
    }
}

bool TF_ImpXmlNFEnt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_F2 && (watched == edtCDItem || watched == DBGrid2)) {
        PesquisarProduto();
        // Consuming the key keeps the item grid from treating F2 as its usual command to edit the
        // current cell.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vx::stock
