/*
 * Builds the order-entry screen in parts (customer, entry row, deductions, item details, footer
 * and grid) and carries values between their controls and the order being typed. Most controls
 * come from Controles, which names them and installs the screen's key filter on them. The campo()
 * methods translate a control into the CampoDoPedido that stands for it, and the Mostrar methods
 * write already computed values into the controls. The grid part swaps two models, the order's
 * rows and the search's results, on one view, and after a swap connects the row signal and applies
 * the column widths again.
 */
#include "sales/forms/PartesDaTelaDePedido.h"

#include "core/ui/TeclasDaTela.h"
#include "core/util/Exibicao.h"
#include "sales/orders/entry/DigitacaoNumerica.h"

#include "sales/orders/entry/PesquisaDeItensDoPedido.h"
#include "sales/orders/entry/SaidasDoCabecalho.h"

#include <array>

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace pedidos;

namespace {

// Which field of the key table a control of `parte` is: one of `campos`, or
// another control of the part (a button).
CampoDaTela campoDaParte(const QWidget *parte, const QObject *o,
                         std::initializer_list<std::pair<const QObject *, CampoDoPedido>> campos)
{
    // The listed pairs are tried first; otherwise a field of the table would be answered as Outro
    // like the part's other controls.
    for (const auto &[controle, campo] : campos)
        if (o == controle)
            return campo;
    // Outro means inside the part but without a field of its own, and nullopt means the object is
    // no widget of this part, so the two answers must not be merged.
    const auto *w = qobject_cast<const QWidget *>(o);
    if (w && parte->isAncestorOf(w))
        return CampoDoPedido::Outro;
    return std::nullopt;
}

// Makes a part's controls, each named and (but the labels) reporting its keys to the screen.
class Controles
{
public:
    // With a null teclas the controls are made just the same, without a key filter.
    Controles(QWidget *dono, QObject *teclas) : m_dono(dono), m_teclas(teclas) {}

    // Each maker stores the new control in the part's own member, through the reference, and
    // returns it as well, so that it can be made inside an addWidget call. A largura of 0 leaves
    // the width free; any other is a maximum, not a fixed width.
    QLineEdit *edit(QLineEdit *&e, const char *nome, int largura = 0) const
    {
        e = new QLineEdit(m_dono);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura > 0)
            e->setMaximumWidth(largura);
        vigiar(e);
        return e;
    }
    QComboBox *combo(QComboBox *&c, const char *nome) const
    {
        c = new QComboBox(m_dono);
        c->setObjectName(QString::fromLatin1(nome));
        vigiar(c);
        return c;
    }
    QPushButton *botao(QPushButton *&b, const char *nome, const QString &texto) const
    {
        b = new QPushButton(texto, m_dono);
        b->setObjectName(QString::fromLatin1(nome));
        // Inside a dialog an auto-default button can be pressed by an Enter typed in another
        // field, and Enter belongs to the typing walk here.
        b->setAutoDefault(false);
        vigiar(b);
        return b;
    }
    QLabel *rotulo(QLabel *&l, const char *nome, const QString &texto = {}) const
    {
        l = new QLabel(texto, m_dono);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    }
    // A plain caption with no object name and no member: use rotulo for a text that must change or
    // be found later.
    QLabel *titulo(const QString &texto) const { return new QLabel(texto, m_dono); }
    void vigiar(QObject *o) const
    {
        if (m_teclas)
            o->installEventFilter(m_teclas);
    }

private:
    QWidget *m_dono;
    QObject *m_teclas;
};

// Returns the layout with its own type, so that it can wrap the new expression and keep the
// methods of the concrete class.
template <typename L>
L *semMargens(L *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The item grid's two faces share their titles' handling: the order's rows
// and a search's results.
class ModeloDaGrade : public QAbstractTableModel
{
public:
    ModeloDaGrade(QStringList titulos, QObject *parent) : QAbstractTableModel(parent), m_titulos(std::move(titulos)) {}
    // Cells of a table have no children, so a valid parent answers 0; the rowCount methods below
    // follow the same rule.
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_titulos.size()); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < m_titulos.size())
            return m_titulos.at(s);
        return {};
    }
    // The rows live outside the model, in the order or in the search's list, and nothing tells the
    // view when they change. A reset makes it ask for everything again, but it also drops the
    // selection and the current row, which is why the search methods of ParteDaGrade select a row
    // afterwards.
    void recarregar()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QStringList m_titulos;
};

// The order's rows as the grid shows them.
class ModeloDoPedido final : public ModeloDaGrade
{
public:
    // Holds the order by reference, so the order must outlive the model.
    explicit ModeloDoPedido(PedidoEmDigitacao &pedido, QObject *parent)
        : ModeloDaGrade({u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"PESO"_s, u"QTDE"_s, u"UNITÁRIO"_s,
                         u"TOTAL"_s, u"DEP"_s},
                        parent),
          m_pedido(pedido)
    {
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_pedido.quantidade(); }
    // The price opens by column, for all rows alike, while the description is decided row by row.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = ModeloDaGrade::flags(i);
        if (i.isValid() && ((i.column() == ColunaDaDescricao && descricaoEditavelNaLinha(i.row())) ||
                            (i.column() == ColunaDoPreco && precoEditavel)))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &i, const QVariant &valor, int role) override
    {
        if (!i.isValid() || role != Qt::EditRole)
            return false;
        if (i.column() == ColunaDoPreco && precoEditavel) {
            // The model does not write the price itself: the handler receives the row and the raw
            // text and answers whether it took them. With no handler, or with a refusal, the cell
            // goes back to the price the order holds.
            if (!precoDigitado || !precoDigitado(i.row(), valor.toString()))
                return false;
            // The whole row is announced, because the total and the red of a low price change
            // along with the price.
            emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
            return true;
        }
        if (i.column() != ColunaDaDescricao || !descricaoEditavelNaLinha(i.row()))
            return false;
        // The description as the order and its printouts keep it: 60 characters.
        const QString texto = valor.toString().trimmed().left(60);
        // The text is already trimmed here, so one made only of blanks counts as empty and the old
        // description stays.
        if (texto.isEmpty())
            return false;
        m_pedido.item(i.row()).deitem_iv = texto;
        emit dataChanged(i, i);
        if (alterada)
            alterada();
        return true;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        const ItemDoPedido &l = m_pedido.item(i.row());
        if (role == Qt::EditRole && i.column() == ColunaDaDescricao)
            return l.deitem_iv;
        if (role == Qt::EditRole && i.column() == ColunaDoPreco)
            return FormatarNumero(l.precpra_iv, 2);
        switch (role) {
        case Qt::BackgroundRole:
            // Stripes: white and light grey.
            return QColor(i.row() % 2 == 0 ? 0xFFFFFF : 0xEFEFEF);
        case Qt::ForegroundRole: {
            // A row charged below its minimum once its discount is off.
            const Decimal liquido = l.precpra_iv * (Decimal::fromInt(1) - l.perdes_iv / Decimal::fromInt(100));
            // A price of 100 with 10% off is 90 net: with a minimum of 95 the row is red, with a
            // minimum of 90 it is not, as the comparison is strict.
            return liquido < l.precmin_iv ? QColor(Qt::red) : QColor(Qt::black);
        }
        case Qt::FontRole: {
            // Rows delivered at once stand out.
            QFont f;
            f.setBold(l.entimed_sn.trimmed() == u"S");
            return f;
        }
        case Qt::DisplayRole:
            break;
        default:
            return {};
        }
        // These numbers follow the titles given in the constructor, as do ColunaDaDescricao and
        // ColunaDoPreco below; moving a column means changing all of them, and the titles and
        // fields of ParteDaEntrada too.
        switch (i.column()) {
        case 0: return l.cditem_iv;
        case 1: return l.deitem_iv;
        case 2: return l.unditem_iv;
        case 3: return l.marca_iv;
        case 4: return FormatarNumero(l.QtdeAte_iv, 3);
        case 5: return FormatarQuantidade(l.qtdeSol_iv);
        case 6: return FormatarNumero(l.precpra_iv, 2);
        case 7: return l.Total().toString(2);
        case 8: return l.cdemp_iv;
        }
        return {};
    }

    // Asked by both flags and setData, so that a cell offered for editing is also one whose text
    // is accepted. descricaoEditavel opens the whole column; descricaoDosProduzidos opens just the
    // rows whose itprodSN is S.
    bool descricaoEditavelNaLinha(int linha) const
    {
        return descricaoEditavel ||
               (descricaoDosProduzidos && m_pedido.item(linha).itprodSN.trimmed() == u"S");
    }

    static constexpr int ColunaDaDescricao = 1;
    static constexpr int ColunaDoPreco = 6;
    bool descricaoEditavel = false;
    bool descricaoDosProduzidos = false;
    bool precoEditavel = false;
    // Called once a new description is already stored in the order; a refused one does not call
    // it.
    std::function<void()> alterada;
    // Receives the text as typed, not a number, so parsing and checking it are left to the
    // handler.
    std::function<bool(int linha, const QString &texto)> precoDigitado;

private:
    PedidoEmDigitacao &m_pedido;
};

// The price cell's editor: only what a number takes is typed (the view
// watches its editors through their delegate); a "." typed there is the
// decimal comma of the screen's key declarations.
class EditorDoPreco final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *campo = qobject_cast<QLineEdit *>(o);
        const auto *tecla = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(e) : nullptr;
        if (campo && tecla && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            // The price goes in at once: the Enter then reaches the grid,
            // whose Enter takes the focus to the item code.
            emit commitData(campo);
            emit closeEditor(campo, QAbstractItemDelegate::NoHint);
            return false;
        }
        // Just a single printable character is judged. Arrows, Backspace and the like carry an
        // empty or non-printable text and go on to the base filter, which gives editors their
        // usual keys.
        const QString texto = tecla ? tecla->text() : QString();
        if (campo && texto.size() == 1 && texto.at(0).isPrint()) {
            // Dropped as a numeric cell drops it: a box here would take
            // the focus and close the editor on half a price.
            if (DigitacaoNumerica::noNumero(texto.at(0)) == DigitacaoNumerica::Caractere::Recusado)
                return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

// The results of an item search as the grid shows them in search mode.
class ModeloDaPesquisa final : public ModeloDaGrade
{
public:
    // Holds the list by reference: it must outlive the model, and changes to it reach the view
    // after recarregar().
    explicit ModeloDaPesquisa(const QList<ItemDaConsulta> &itens, QObject *parent)
        : ModeloDaGrade({u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"PESO"_s, u"LOCAL "_s, u"VALOR"_s,
                         u"EMBALAGEM"_s, u"DEP"_s},
                        parent),
          m_itens(itens)
    {
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_itens.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        const ItemDaConsulta &l = m_itens.at(i.row());
        if (role == Qt::BackgroundRole)
            return CorDaPesquisa;
        if (role == Qt::ForegroundRole)
            return corDoSaldo(l);
        if (role != Qt::DisplayRole)
            return {};
        // The same nine positions as in the order's rows, so one set of column widths serves both
        // faces. Columns 5 to 7 change meaning, and ParteDaEntrada::MostrarTitulos follows them.
        switch (i.column()) {
        case 0: return l.cditem;
        case 1: return l.deitem;
        case 2: return l.unditem;
        case 3: return l.marca;
        case 4: return FormatarNumero(l.pesobr, 3);
        case 5: return FormatarQuantidade(l.SaldoLocal);
        case 6: return FormatarNumero(l.preco_iv, 2);
        case 7: return l.total.trimmed();
        case 8: return l.empitem;
        }
        return {};
    }

    // The face of the grid that lists a search: light blue.
    static inline const QColor CorDaPesquisa{0xC8, 0xDB, 0xE6};

private:
    // The total balance tells what to buy: none red, below the minimum
    // green, above the maximum blue where the item asks to be told.
    static QColor corDoSaldo(const ItemDaConsulta &l)
    {
        // The colour follows qtdeSol and not the SaldoLocal printed in column 5, so the two need
        // not agree. A balance of 0 is red, and 5 with an estmin of 10 is green. The blue test
        // runs last and wins: a balance of 50 with an emaxitem of 40 is blue if DifEstMax is S,
        // whatever the minimum said.
        QColor cor(Qt::black);
        if (!(l.qtdeSol > Decimal()))
            cor = QColor(Qt::red);
        else if (l.qtdeSol < l.estmin || l.qtdeSol < l.eminitem)
            cor = QColor(0, 128, 0);
        if (l.qtdeSol > l.emaxitem && l.DifEstMax.trimmed() == u"S")
            cor = QColor(0, 0, 255);
        return cor;
    }

    const QList<ItemDaConsulta> &m_itens;
};

// Controls are created in the order in which they are typed, since Qt's Tab walk follows creation
// unless told otherwise; a new field belongs at its place in that walk, not at the end.
ParteDoCliente::ParteDoCliente(QObject *teclas, QWidget *dono) : QWidget(dono)
{
    const Controles c(this, teclas);
    auto *raiz = semMargens(new QVBoxLayout(this));
    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(c.titulo(u"Cliente"_s), 0, 0);
    cabecalho->addWidget(c.edit(DBEdit180, "DBEdit180", 80), 0, 1);
    cabecalho->addWidget(c.botao(BitBtn6, "BitBtn6", u"F2"_s), 0, 2);
    cabecalho->addWidget(c.edit(nomecli, "nomecli"), 0, 3, 1, 2);
    auto *atalhos = new QHBoxLayout;
    atalhos->addWidget(c.botao(Bt_Inforcli, "Bt_Inforcli", u"Informações"_s));
    Bt_Inforcli->setToolTip(u"Informações gerais F1"_s);
    // Taking no focus, the button leaves the cursor in the field being typed when it is clicked,
    // and Tab passes it by.
    Bt_Inforcli->setFocusPolicy(Qt::NoFocus);
    atalhos->addWidget(c.botao(StaticText6, "StaticText6", u"+ Clientes"_s));
    atalhos->addWidget(c.botao(SpeedButton10, "SpeedButton10", u"Equipamento"_s));
    SpeedButton10->setFocusPolicy(Qt::NoFocus);
    StaticText6->setFlat(true);
    StaticText6->setFocusPolicy(Qt::NoFocus);
    cabecalho->addLayout(atalhos, 0, 5);
    cabecalho->addWidget(c.titulo(u"Forma Pgto"_s), 1, 0);
    cabecalho->addWidget(c.combo(cbfpg, "cbfpg"), 1, 1, 1, 2);
    cabecalho->addWidget(c.titulo(u"Tipo"_s), 1, 3);
    cabecalho->addWidget(c.combo(cbtipo, "cbtipo"), 1, 4);
    cabecalho->addWidget(c.titulo(u"Tab. Preço"_s), 2, 0);
    cabecalho->addWidget(c.combo(NomeTab, "NomeTab"), 2, 1, 1, 2);
    cabecalho->addWidget(c.titulo(u"Ordem de Compra"_s), 2, 3);
    cabecalho->addWidget(c.edit(DBEdit3, "DBEdit3"), 2, 4);
    // The order keeps the purchase-order number in ten characters: the field
    // takes no more, so what it shows is what the order is recorded with.
    DBEdit3->setMaxLength(OrdemDeCompraDoPedido::Tamanho);
    cabecalho->addWidget(c.titulo(u"Proposta Nº"_s), 2, 5);
    {
        auto *proposta = new QHBoxLayout;
        proposta->addWidget(c.edit(prop, "prop", 90));
        proposta->addWidget(c.botao(BitBtn1, "BitBtn1", u"Ok"_s));
        proposta->addWidget(c.botao(zas, "zas", u"F5"_s));
        zas->setToolTip(u"Propostas Emitidas"_s);
        prop->setToolTip(u"Importar dados da proposta"_s);
        for (QPushButton *b : {BitBtn1, zas})
            b->setFocusPolicy(Qt::NoFocus);
        cabecalho->addLayout(proposta, 2, 6);
    }
    // Made without Controles, so it has a name but its keys are not passed to teclas.
    cborcamento = new QCheckBox(u"Orçamento"_s, this);
    cborcamento->setObjectName(u"cborcamento"_s);
    cabecalho->addWidget(cborcamento, 0, 6);
    // How the searches list their results: by the free balance ("Sim") or by
    // description ("Não"). Chosen with the mouse; the typing walk skips it.
    RadioGroup1 = new QGroupBox(u"Ordenar por saldo"_s, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    auto *ordem = new QHBoxLayout(RadioGroup1);
    RadioButton1 = new QRadioButton(u"Sim"_s, RadioGroup1);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"Não"_s, RadioGroup1);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    for (QRadioButton *r : {RadioButton1, RadioButton2}) {
        // Taken by a click, out of the typing walk; there they answer the
        // screen's keys and Enter goes on to the item code.
        r->setFocusPolicy(Qt::ClickFocus);
        c.vigiar(r);
        ordem->addWidget(r);
    }
    // Set explicitly because an auto-exclusive pair may start with neither button checked; Limpar
    // goes back to this same choice.
    RadioButton2->setChecked(true);
    cabecalho->addWidget(RadioGroup1, 1, 6);
    // The customer's credit: to fall due, overdue, cheques, their count, balance and pending items.
    auto *credito = new QHBoxLayout;
    credito->addWidget(c.titulo(u"A Vencer"_s));
    credito->addWidget(c.botao(Vencer, "Vencer", u"0,00"_s));
    credito->addWidget(c.titulo(u"Vencido"_s));
    credito->addWidget(c.botao(vencidas, "vencidas", u"0,00"_s));
    credito->addWidget(c.titulo(u"Cheques"_s));
    credito->addWidget(c.botao(cheques, "cheques", u"0,00"_s));
    credito->addWidget(c.rotulo(StaticText1, "StaticText1", u"0"_s));
    credito->addWidget(c.botao(Credito, "Credito", u"0,00"_s));
    credito->addWidget(c.titulo(u"Pendências"_s));
    credito->addWidget(c.botao(Pedencias, "Pedencias", u"0,00"_s));
    for (QPushButton *b : {Vencer, vencidas, cheques, Credito, Pedencias})
        b->setFocusPolicy(Qt::NoFocus);
    // The two texts are captured by value because the connection outlives this constructor. The
    // signal carries both, with an empty second one for Vencer, vencidas and cheques.
    const auto detalhe = [this](QPushButton *b, const QString &modo, const QString &botao = {}) {
        connect(b, &QPushButton::clicked, this, [this, modo, botao] { emit detalheDoCredito(modo, botao); });
    };
    detalhe(Vencer, u"Vencer"_s);
    detalhe(vencidas, u"Vencidos"_s);
    detalhe(cheques, u"Cheques"_s);
    detalhe(Pedencias, u"Pendencias"_s, u"Fechar"_s);
    detalhe(Credito, u"Saldo"_s, u"Importar"_s);
    raiz->addLayout(cabecalho);
    raiz->addLayout(credito);
    // Read-only, yet it still takes the focus, and campo() still answers NomeDoCliente for it.
    nomecli->setReadOnly(true);
}

// Titles and fields are two separate rows that line up just because their widths and stretch
// factors match pair by pair; change a width in one row and the other must follow.
ParteDaEntrada::ParteDaEntrada(QObject *teclas, QWidget *dono) : QWidget(dono)
{
    const Controles c(this, teclas);
    auto *raiz = semMargens(new QVBoxLayout(this));
    // "Panel5": the titles above the entry row, as wide as its fields.
    auto *titulos = new QHBoxLayout;
    // A largura of 0 leaves the title free to grow by fator: the description has 0 and 3, the same
    // stretch as DBEdit187 below it.
    const auto titulo = [this, titulos](QLabel *&l, const char *nome, const QString &texto, int largura, int fator = 0) {
        l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        if (largura > 0)
            l->setFixedWidth(largura);
        titulos->addWidget(l, fator);
    };
    titulo(Panel15, "Panel15", u"F3-CÓDIGO"_s, 110);
    titulo(Panel14, "Panel14", u"DESCRIÇÃO"_s, 0, 3);
    titulo(Panel13, "Panel13", u"UND"_s, 50);
    titulo(Panel12, "Panel12", u"FABRICANTE"_s, 120);
    titulo(Panel11, "Panel11", u"PESO"_s, 80);
    titulo(Panel10, "Panel10", QString(), 90);
    titulo(Panel9, "Panel9", QString(), 90);
    titulo(Panel7, "Panel7", QString(), 90);
    titulo(Panel8, "Panel8", u"DEP"_s, 40);
    // Panel10, Panel9 and Panel7 were made empty, as their texts depend on the mode; the grid
    // starts with the order.
    MostrarTitulos(false);
    raiz->addLayout(titulos);
    auto *entrada = new QHBoxLayout;
    entrada->addWidget(c.edit(DBEdit1, "DBEdit1", 110));
    entrada->addWidget(c.edit(DBEdit187, "DBEdit187"), 3);
    entrada->addWidget(c.edit(DBEdit4, "DBEdit4", 50));
    entrada->addWidget(c.edit(Edit2, "Edit2", 120));
    entrada->addWidget(c.edit(DBEdit2, "DBEdit2", 80));
    entrada->addWidget(c.edit(DBEdit190, "DBEdit190", 90));
    entrada->addWidget(c.edit(DBEdit191, "DBEdit191", 90));
    // The total and the company have titles and no field.
    m_espacamento = Panel8->maximumWidth() + 2 * qMax(0, titulos->spacing());
    // One spacer stands below both titles, so it must be as wide as Panel7 plus m_espacamento,
    // which holds Panel8 and the two gaps. With Panel7 at 90 and a spacing of 6 that is 90 + 40 +
    // 12 = 142 pixels. It starts at 0 and gets its width from ajustarTituloDoTotal, which also
    // needs m_linhaDosCampos and so runs after both are set.
    m_espacoDoTotal = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    entrada->addSpacerItem(m_espacoDoTotal);
    m_linhaDosCampos = entrada;
    ajustarTituloDoTotal();
    DBEdit4->setReadOnly(true);
    DBEdit2->setReadOnly(true);
    // Out of the Tab walk; the two search fields are entered by a click.
    for (QLineEdit *e : {DBEdit4, DBEdit2})
        e->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *e : {DBEdit187, Edit2})
        e->setFocusPolicy(Qt::ClickFocus);
    raiz->addLayout(entrada);
    // The help on searching, a text that answers a click; never in the Tab walk.
    StaticText8 = new QPushButton(u"Click aqui para mais informações de busca"_s, this);
    StaticText8->setObjectName(u"StaticText8"_s);
    StaticText8->setFlat(true);
    StaticText8->setAutoDefault(false);
    StaticText8->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(StaticText8, 0, Qt::AlignLeft);

    // Another unit of sale for the line, with its factor.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(u"Panel2"_s);
    auto *unidade = new QHBoxLayout(Panel2);
    LbUnd = new QLabel(u"MT"_s, Panel2);
    LbUnd->setObjectName(u"LbUnd"_s);
    // A second maker, whose controls are children of Panel2 and therefore appear and vanish with
    // it.
    const Controles p(Panel2, teclas);
    p.combo(CbUnd, "CbUnd");
    // Must come before the next line: a combo has no inner line edit until it is editable, and
    // that inner edit receives the typing, so it needs the key filter as well as the combo.
    CbUnd->setEditable(true);
    p.vigiar(CbUnd->lineEdit());
    p.edit(Edit1, "Edit1");
    unidade->addWidget(LbUnd);
    unidade->addWidget(CbUnd);
    unidade->addWidget(Edit1);
    Panel2->hide();
    raiz->addWidget(Panel2);
}

ParteDasDeducoes::ParteDasDeducoes(QObject *teclas, QWidget *dono) : QWidget(dono)
{
    setObjectName(u"Panel16"_s);
    const Controles c(this, teclas);
    auto *impostos = new QHBoxLayout(this);
    // Each tax: its caption, the percentage with its "%", then the value.
    const struct
    {
        QLineEdit **percentual, **valor;
        const char *nomeDoPercentual, *nomeDoValor;
        QString titulo;
    } impostosDoPainel[] = {{&EdtPercICMS, &EdtVlICMS, "EdtPercICMS", "EdtVlICMS", u"- ICMS (F12)"_s},
                            {&EdtPercIPI, &EdtVlIPI, "EdtPercIPI", "EdtVlIPI", u"- IPI"_s},
                            {&EdtPercPIS, &EdtVlPIS, "EdtPercPIS", "EdtVlPIS", u"- PIS"_s},
                            {&EdtPercCOFINS, &EdtVlCOFINS, "EdtPercCOFINS", "EdtVlCOFINS", u"- COFINS"_s}};
    // The table holds the addresses of the members, not their values, since the edits do not exist
    // yet. c.edit fills each member through its address, and just after that can its text be set.
    for (const auto &i : impostosDoPainel) {
        impostos->addWidget(c.titulo(i.titulo));
        impostos->addWidget(c.edit(*i.percentual, i.nomeDoPercentual, 80));
        impostos->addWidget(c.titulo(u"%"_s));
        impostos->addWidget(c.edit(*i.valor, i.nomeDoValor, 80));
        (*i.percentual)->setText(u"0,00"_s);
        (*i.valor)->setText(u"0,00"_s);
    }
    impostos->addWidget(c.titulo(u"+ ST"_s));
    // Display only, filled by MostrarSubstituicao; it gets no key filter and no focus.
    DBEdit6 = new QLineEdit(u"0,00"_s, this);
    DBEdit6->setObjectName(u"DBEdit6"_s);
    DBEdit6->setMaximumWidth(90);
    DBEdit6->setReadOnly(true);
    DBEdit6->setFocusPolicy(Qt::NoFocus);
    impostos->addWidget(DBEdit6);
    hide();
}

ParteDosDetalhes::ParteDosDetalhes(QWidget *dono) : QWidget(dono)
{
    setObjectName(u"Panel1"_s);
    // Null on purpose for the maker: nothing in this part reports its keys.
    const Controles c(this, nullptr);
    auto *raiz = semMargens(new QVBoxLayout(this));
    auto *detalhes = new QHBoxLayout;
    raiz->addLayout(detalhes);
    for (auto [l, nome] : {std::pair{&precomin, "precomin"}, {&precoven, "precoven"}, {&saldoEst, "saldoEst"},
                           {&precopromo, "precopromo"}, {&custo, "custo"}})
        detalhes->addWidget(c.rotulo(*l, nome, u" - "_s));
    detalhes->addWidget(c.rotulo(lbQtdeEntrada, "lbQtdeEntrada", u"Qtde Entrada:"_s));
    detalhes->addWidget(c.rotulo(DBText1, "DBText1"));
    detalhes->addWidget(c.rotulo(lbatac, "lbatac", u"Atacado:"_s));
    detalhes->addWidget(c.rotulo(lbvlatac, "lbvlatac", u" - "_s));
    for (auto [l, nome] : {std::pair{&obsitem, "obsitem"}, {&Label25, "Label25"}})
        detalhes->addWidget(c.rotulo(*l, nome, u" - "_s));
    // Taking no focus: the grid keeps its results while they are refined.
    const auto filtro = [this](QPushButton *&b, const char *nome, const QString &dica) {
        b = new QPushButton(u"..."_s, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(u" ... "_s) + 8);
    };
    filtro(SpeedButton7, "SpeedButton7", u"Filtrar pela observação"_s);
    filtro(SpeedButton8, "SpeedButton8", u"Filtrar pelo fabricante"_s);
    // The row was filled before the filter buttons existed, so the place after obsitem is looked
    // up; SpeedButton8 instead is added in sequence, right after CodDoFab.
    detalhes->insertWidget(detalhes->indexOf(obsitem) + 1, SpeedButton7);
    // What is known of the item besides its prices, each after its caption:
    // its movements on one line, its register on the next, so that both fit
    // the narrowest screen the shops use.
    auto *movimentos = new QHBoxLayout;
    auto *cadastro = new QHBoxLayout;
    const auto informacao = [&](QHBoxLayout *linha, QLabel *&l, const char *nome, const QString &titulo) {
        linha->addWidget(c.titulo(titulo));
        linha->addWidget(c.rotulo(l, nome, u" - "_s));
    };
    informacao(movimentos, DataEntrada, "DataEntrada", u"Últ. Entrada:"_s);
    informacao(movimentos, SaldoEntrada, "SaldoEntrada", u"Qtde:"_s);
    informacao(movimentos, prvChe, "prvChe", u"Prev. Chegada:"_s);
    informacao(movimentos, qtdChe, "qtdChe", u"Qtde:"_s);
    informacao(movimentos, UltAltpreco, "UltAltpreco", u"Últ. Alt. Preço:"_s);
    movimentos->addStretch();
    informacao(cadastro, CodDoFab, "CodDoFab", u"Ref. Fábrica:"_s);
    cadastro->addWidget(SpeedButton8);
    informacao(cadastro, lbncm, "lbncm", u"Cód. Barras:"_s);
    informacao(cadastro, lbclasfis, "lbclasfis", u"Clas. Fiscal:"_s);
    informacao(cadastro, DBText3, "DBText3", u"Peso:"_s);
    informacao(cadastro, DBText4, "DBText4", u"Detalhes:"_s);
    SpeedButton3 = new QPushButton(u"Imagem"_s, this);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setToolTip(u"Visualizar imagem do item pressione (/)"_s);
    SpeedButton3->setAutoDefault(false);
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    detalhes->addWidget(SpeedButton3);
    raiz->addLayout(movimentos);
    raiz->addLayout(cadastro);
    // The observation and the invoice description take what their line
    // leaves them: a long one is cut (the whole text in its tip) and never
    // widens the screen past the monitor's edge, nor hides the values beside it.
    for (auto [l, linha] : {std::pair{obsitem, detalhes}, {DBText4, cadastro}}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        linha->setStretchFactor(l, 1);
    }
    // A label hidden explicitly stays hidden when its parent is shown, so the show() in Mostrar
    // does not bring the wholesale pair back; that takes MostrarAtacado(true).
    MostrarAtacado(false);
    hide();
}

void ParteDosDetalhes::MostrarAtacado(bool atacado)
{
    lbatac->setVisible(atacado);
    lbvlatac->setVisible(atacado);
}

// Two independent rights meet in DBText1: cadastroDeProdutos decides whether it is visible, and
// verCusto, kept in m_verCusto, whether Mostrar gives it a value. Clearing it here keeps a figure
// shown under the earlier rights from staying on screen.
void ParteDosDetalhes::AplicarDireitos(bool verCusto, bool cadastroDeProdutos)
{
    m_verCusto = verCusto;
    custo->setVisible(verCusto);
    lbQtdeEntrada->setVisible(cadastroDeProdutos);
    DBText1->setVisible(cadastroDeProdutos);
    DBText1->clear();
}

ParteDoRodape::ParteDoRodape(QObject *teclas, QWidget *dono) : QWidget(dono)
{
    const Controles c(this, teclas);
    // Every cell is given by row and column, so the calls need not follow the picture: PesoTotal
    // goes to row 0 after row 1 was started. The order of the calls still matters for Tab, which
    // follows creation.
    auto *rodape = semMargens(new QGridLayout(this));
    rodape->addWidget(c.titulo(u"Itens"_s), 0, 0);
    rodape->addWidget(c.rotulo(qtditem, "qtditem", u"00"_s), 0, 1);
    rodape->addWidget(c.titulo(u"Limite"_s), 0, 2);
    rodape->addWidget(c.rotulo(limite, "limite", u"0,00"_s), 0, 3);
    rodape->addWidget(c.titulo(u"Usado"_s), 0, 4);
    rodape->addWidget(c.rotulo(usado, "usado", u"0,00"_s), 0, 5);
    rodape->addWidget(c.titulo(u"Livre"_s), 0, 6);
    rodape->addWidget(c.rotulo(disponivel, "disponivel", u"0,00"_s), 0, 7);
    rodape->addWidget(c.combo(cbempcad, "cbempcad"), 1, 0, 1, 2);
    rodape->addWidget(c.titulo(u"Desc%"_s), 1, 2);
    rodape->addWidget(c.edit(DBEdit5, "DBEdit5", 70), 1, 3);
    rodape->addWidget(c.titulo(u"Desc. F4"_s), 1, 4);
    rodape->addWidget(c.edit(DBEdit185, "DBEdit185", 90), 1, 5);
    rodape->addWidget(c.titulo(u"Subtotal"_s), 1, 6);
    rodape->addWidget(c.rotulo(dbedit183, "dbedit183", u"0,00"_s), 1, 7);
    rodape->addWidget(c.titulo(u"Total"_s), 1, 8);
    rodape->addWidget(c.rotulo(DBText2, "DBText2", u"0,00"_s), 1, 9);
    rodape->addWidget(c.titulo(u"Peso"_s), 0, 8);
    rodape->addWidget(c.rotulo(PesoTotal, "PesoTotal", u"0"_s), 0, 9);
    rodape->addWidget(c.botao(SpeedButton2, "SpeedButton2", u"Limpar a tela"_s), 2, 0, 1, 2);
    rodape->addWidget(c.botao(SpeedButton5, "SpeedButton5", u"Voltar ao preço normal"_s), 2, 2, 1, 3);
    rodape->addWidget(c.botao(dbgvenEditButton, "dbgvenEditButton", u"Desconto geral"_s), 2, 5, 1, 2);
    rodape->addWidget(c.botao(BitBtn2, "BitBtn2", u"Recuperar última impressão"_s), 2, 7);
    rodape->addWidget(c.botao(bt_Concluir, "bt_Concluir", u"Finalizar"_s), 2, 8, 1, 2);
    rodape->addWidget(c.botao(grafico, "grafico", u"Desempenho de Vendas"_s), 2, 10);
    rodape->addWidget(c.botao(SpeedButton9, "SpeedButton9", u"Ref"_s), 2, 11);
    rodape->addWidget(c.botao(SpeedButton4, "SpeedButton4", u"Total"_s), 1, 10);
    SpeedButton4->setToolTip(u"Mostra prazo pagamento e valores"_s);
    rodape->addWidget(c.botao(SpeedButton1, "SpeedButton1", u"Calculadora"_s), 2, 12);
    SpeedButton1->setToolTip(u"Calculadora Windows"_s);
    rodape->addWidget(c.botao(SpeedButton6, "SpeedButton6", u"Excel"_s), 2, 13);
    SpeedButton6->setToolTip(u"Exportar os itens para uma planilha"_s);
    for (QPushButton *b : {SpeedButton1, SpeedButton6})
        b->setFocusPolicy(Qt::NoFocus);
    rodape->addWidget(c.rotulo(Label23, "Label23"), 3, 0, 1, 10);
    c.rotulo(Image1, "Image1");
    Image1->setToolTip(u"Clique aqui e vá para o site."_s);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setFixedSize(120, 60);
    // The picture is stretched to the fixed 120 by 60 box, whatever its proportions, so a large
    // one cannot push the footer.
    Image1->setScaledContents(true);
    rodape->addWidget(Image1, 0, 12, 2, 2);
}

// Code 42 shows as 00042; one with more than five digits is shown whole, as the padding never
// cuts.
void ParteDoCliente::MostrarCodigo(int cdcli) { DBEdit180->setText(QString::number(cdcli).rightJustified(5, u'0')); }

void ParteDoCliente::MostrarCliente(int cdcli, const QString &nome)
{
    MostrarCodigo(cdcli);
    MostrarNome(nome);
}

void ParteDoCliente::MostrarNome(const QString &nome)
{
    nomecli->setText(nome.trimmed());
    // A name longer than the box is shown from its start, not its tail.
    nomecli->setCursorPosition(0);
}

// Which amounts are red comes already decided in the panel. The empty style sheet matters, as it
// removes the red left by the previous customer. The balance is not written here: MostrarSaldo
// does that.
void ParteDoCliente::MostrarCredito(const pedidos::PainelDeCredito &painel)
{
    vencidas->setText(painel.vencidas.toString(2));
    Vencer->setText(painel.vencer.toString(2));
    Pedencias->setText(painel.pendencias.toString(2));
    cheques->setText(painel.cheques.toString(2));
    StaticText1->setText(painel.textoDosCheques);
    vencidas->setStyleSheet(painel.vencidasEmVermelho ? u"color: red"_s : QString());
    cheques->setStyleSheet(painel.chequesEmVermelho ? u"color: red"_s : QString());
}

// The other half of the same panel as MostrarCredito; a change of customer needs both calls for
// the two parts to agree.
void ParteDoRodape::MostrarLimite(const pedidos::PainelDeCredito &painel)
{
    limite->setText(painel.limite.toString(2));
    usado->setText(painel.usado.toString(2));
    disponivel->setText(painel.livre.toString(2));
}


// Signals are not blocked, so whoever listens to the combo hears of the changes while it is
// refilled. An empty list leaves it with no current entry.
void ListarNoCombo(QComboBox *c, const QStringList &entradas)
{
    c->clear();
    c->addItems(entradas);
    if (c->count() > 0)
        c->setCurrentIndex(0);
}

void ParteDoCliente::MostrarSaldo(Currency saldo)
{
    // The invariant text has a decimal point, turned into a comma here: 12.50 shows as 12,50.
    // Below zero is red, above zero blue, and exactly zero clears the colour.
    Credito->setText(saldo.toInvariantString(2).replace(u'.', u','));
    Credito->setStyleSheet(saldo < Currency() ? u"color: red"_s : saldo > Currency() ? u"color: blue"_s : QString());
}

// The customer's code, the name and the combos are left as they are.
void ParteDoCliente::Limpar()
{
    for (QPushButton *b : {Vencer, vencidas, cheques, Credito, Pedencias})
        b->setText(u"0,00"_s);
    DBEdit3->clear();
    prop->clear();
    RadioButton2->setChecked(true);
}

// Both radio buttons answer the same field, so the keys treat them as one stop. The part's buttons
// are not listed and come back as Outro.
CampoDaTela ParteDoCliente::campo(const QObject *o) const
{
    return campoDaParte(this, o,
                        {{DBEdit180, CampoDoPedido::CodigoDoCliente},
                         {nomecli, CampoDoPedido::NomeDoCliente},
                         {cbfpg, CampoDoPedido::FormaDePagamento},
                         {cbtipo, CampoDoPedido::TipoDePagamento},
                         {NomeTab, CampoDoPedido::TabelaDePreco},
                         {DBEdit3, CampoDoPedido::OrdemDeCompra},
                         {prop, CampoDoPedido::Proposta},
                         {RadioButton1, CampoDoPedido::OrdemPorSaldo},
                         {RadioButton2, CampoDoPedido::OrdemPorSaldo}});
}

void ParteDaEntrada::Limpar()
{
    for (QLineEdit *e : {DBEdit1, DBEdit187, DBEdit4, Edit2, DBEdit2, DBEdit190, DBEdit191})
        e->clear();
    // The unit and factor belonged to the line just cleared; MostrarOutraUnidade writes them
    // afresh before showing the panel again.
    Panel2->hide();
}

// The description comes apart from the line, so the text shown may differ from the one in linha.
// Code, quantity and price are not touched, which leaves what was typed there.
void ParteDaEntrada::MostrarItem(const QString &descricao, const ItemDoPedido &linha)
{
    DBEdit187->setText(descricao);
    DBEdit4->setText(linha.unditem_iv);
    Edit2->setText(linha.marca_iv);
    DBEdit2->setText(FormatarNumero(linha.QtdeAte_iv, 3));
}

void ParteDaEntrada::MostrarOutraUnidade(const QString &propria, const QStringList &unidades)
{
    CbUnd->clear();
    CbUnd->addItem(propria);
    // The item's own unit is already first and selected, with a factor of 1,00. With propria "MT"
    // and the list "", "MT", "CX", the combo ends with MT and CX; a repetition among the other
    // units is not filtered.
    for (const QString &u : unidades)
        if (!u.isEmpty() && u != propria)
            CbUnd->addItem(u);
    CbUnd->setCurrentIndex(0);
    LbUnd->setText(propria);
    Edit1->setText(u"1,00"_s);
    Panel2->show();
}

// The unit appears twice because events may come from the combo or from its inner line edit, and
// both carry the key filter.
CampoDaTela ParteDaEntrada::campo(const QObject *o) const
{
    return campoDaParte(this, o,
                        {{DBEdit1, CampoDoPedido::CodigoDoItem},
                         {DBEdit187, CampoDoPedido::Descricao},
                         {Edit2, CampoDoPedido::Fabricante},
                         {DBEdit190, CampoDoPedido::Quantidade},
                         {DBEdit191, CampoDoPedido::Preco},
                         {CbUnd, CampoDoPedido::Unidade},
                         {CbUnd->lineEdit(), CampoDoPedido::Unidade},
                         {Edit1, CampoDoPedido::Fator}});
}

namespace {

// Ties a tax's two edits to its Imposto, so that the methods below loop over the taxes. The
// pointers are copied from the part at each call, so it must be fully built by then.
struct Deducao
{
    QLineEdit *percentual, *valor;
    Imposto imposto;
};

// The panel's edits, tax by tax.
std::array<Deducao, 4> deducoesDe(const ParteDasDeducoes &p)
{
    return {{{p.EdtPercICMS, p.EdtVlICMS, Imposto::ICMS},
             {p.EdtPercIPI, p.EdtVlIPI, Imposto::IPI},
             {p.EdtPercPIS, p.EdtVlPIS, Imposto::PIS},
             {p.EdtPercCOFINS, p.EdtVlCOFINS, Imposto::COFINS}}};
}

} // namespace

// Resets the texts alone; the deductions recorded in the order are not changed.
void ParteDasDeducoes::Limpar()
{
    for (QLineEdit *e : {EdtPercICMS, EdtVlICMS, EdtPercIPI, EdtVlIPI, EdtPercPIS, EdtVlPIS, EdtPercCOFINS, EdtVlCOFINS})
        e->setText(u"0,00"_s);
}

// A line edit placed directly on the panel answers Deducao without being listed, so Sair is what
// tells one tax from another. Captions fall through to Outro.
CampoDaTela ParteDasDeducoes::campo(const QObject *o) const
{
    const auto *e = qobject_cast<const QLineEdit *>(o);
    if (e && e->parent() == this)
        return CampoDoPedido::Deducao;
    return campoDaParte(this, o, {});
}

// Takes the control being left, records its text in the order and answers what SairDaDeducao
// decided. An object that is not one of the eight edits changes nothing and gives false.
bool ParteDasDeducoes::Sair(QObject *o, PedidoEmDigitacao &pedido)
{
    for (const Deducao &d : deducoesDe(*this)) {
        if (o != d.percentual && o != d.valor)
            continue;
        // The cast holds because o was just found equal to one of the two edits. The third
        // argument tells whether the text is a percentage or a value.
        const bool aoValor = SairDaDeducao(pedido, d.imposto, o == d.percentual, static_cast<QLineEdit *>(o)->text());
        const CabecalhoDoPedido &c = pedido.cabecalho();
        // Both edits are rewritten from the header, the one just typed included, so the pair shows
        // what the order recorded and not the raw text.
        d.valor->setText(ValorDaDeducao(c, d.imposto).toString(2));
        d.percentual->setText(FormatarNumero(PercentualDaDeducao(c, d.imposto)));
        return aoValor;
    }
    return false;
}

void ParteDasDeducoes::MostrarSubstituicao(const CabecalhoDoPedido &c) { DBEdit6->setText(c.basesu.toString(2)); }

// Rewrites each percentage even if it has the focus, unlike MostrarDeducoes with the values.
void ParteDasDeducoes::MostrarPercentuais(const CabecalhoDoPedido &c)
{
    for (const Deducao &d : deducoesDe(*this))
        d.percentual->setText(FormatarNumero(PercentualDaDeducao(c, d.imposto)));
}

// The value that has the focus is skipped, or a recalculation would overwrite what is being typed
// in it.
void ParteDasDeducoes::MostrarDeducoes(const CabecalhoDoPedido &c)
{
    for (const Deducao &d : deducoesDe(*this))
        if (!d.valor->hasFocus())
            d.valor->setText(ValorDaDeducao(c, d.imposto).toString(2));
}

void ParteDosDetalhes::Mostrar(const PainelDoItem &painel)
{
    // The constructor hides the part, so it first appears with the first item shown.
    show();
    precomin->setText(painel.precomin);
    precoven->setText(painel.precoven);
    saldoEst->setText(painel.saldo);
    precopromo->setText(painel.precopromo);
    custo->setText(painel.custo);
    // Without the right to see purchases the field is there with no value.
    DBText1->setText(m_verCusto ? painel.entrada : QString());
    lbvlatac->setText(painel.atacado);
    obsitem->setText(painel.obs);
    // An empty alteracao leaves Label25 with the text it had, whereas the labels around it take an
    // empty text as it comes.
    if (!painel.alteracao.isEmpty())
        Label25->setText(painel.alteracao);
    const std::pair<QLabel *, QString> informacoes[] = {
        {DataEntrada, painel.dataEntrada}, {SaldoEntrada, painel.saldoEntrada}, {prvChe, painel.prvChe},
        {qtdChe, painel.qtdChe},           {UltAltpreco, painel.ultAltPreco},   {CodDoFab, painel.codDoFab},
        {lbncm, painel.barras},            {lbclasfis, painel.clasfis},         {DBText3, painel.peso},
        {DBText4, painel.defat}};
    for (const auto &[rotulo, texto] : informacoes)
        rotulo->setText(texto);
    // Has to follow the loop above, since the tip is copied from the label and would otherwise be
    // the previous item's.
    for (QLabel *l : {obsitem, DBText4})
        l->setToolTip(l->text());
}

void ParteDoRodape::MostrarTotais(const PedidoEmDigitacao &pedido)
{
    const CabecalhoDoPedido &c = pedido.cabecalho();
    // Three rows show as 03, while 120 stays 120.
    qtditem->setText(QString::number(pedido.quantidade()).rightJustified(2, u'0'));
    dbedit183->setText(c.totpro_V.toString(2));
    DBText2->setText(c._TotalGeral.toString(2));
    // A discount being typed is left alone, for the same reason as in MostrarDeducoes.
    if (!DBEdit185->hasFocus())
        MostrarDescontoValor(c);
    // Quantity times QtdeAte_iv, added up over the rows: 2 of 1.5 and 4 of 0.25 make 4. ParaMoeda
    // is applied to the sum and not to each row, so whatever it rounds is rounded once.
    Decimal peso;
    for (const ItemDoPedido &i : pedido.itens())
        peso = peso + i.qtdeSol_iv * i.QtdeAte_iv;
    PesoTotal->setText(NumeroExibido(ParaMoeda(peso), 4, 2));
}

void ParteDoRodape::MostrarDescontoValor(const CabecalhoDoPedido &c) { DBEdit185->setText(c.vdesc_v.toString(2)); }

void ParteDoRodape::MostrarDescontoPercentual(const CabecalhoDoPedido &c)
{
    // The percentage keeps the digits toPlainString gives, not a fixed two decimals as the value
    // does, and its point becomes a comma: 12.5 reads 12,5.
    DBEdit5->setText(c.pdesc_v.toPlainString().replace(u'.', u','));
}

// Writes the same label as MostrarAtalhosDoItem, so the later of the two calls is the one that
// shows.
void ParteDoRodape::MostrarAtalhos(bool comF1)
{
    Label23->setText(comF1 ? u"F1-Desc.NFE  F6-Formulação  F7-Imediata  F8-Obs  F9-Histórico"_s
                           : u"F7-Entrega Imediata    F8-Obs    F9 - Lista de Indicação"_s);
}

void ParteDaEntrada::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // A font change may arrive before the entry row is built, when there is no spacer to resize
    // yet.
    if (e->type() == QEvent::FontChange && m_espacoDoTotal)
        ajustarTituloDoTotal();
}

// Panel7 shows either EMBALAGEM or TOTAL, so it is sized for the wider of the two and the columns
// stay put when the mode changes. With a margin of 0, a text of 80 pixels gives 86 and the floor
// of 90 holds; one of 100 gives 106.
void ParteDaEntrada::ajustarTituloDoTotal()
{
    const QFontMetrics m(Panel7->font());
    Panel7->setFixedWidth(qMax(90, std::max(m.horizontalAdvance(u"EMBALAGEM"_s), m.horizontalAdvance(u"TOTAL"_s)) +
                                       2 * Panel7->margin() + 6));
    m_espacoDoTotal->changeSize(Panel7->maximumWidth() + m_espacamento, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // changeSize does not tell the layout that holds the spacer, so without this line the fields
    // would keep the old width.
    m_linhaDosCampos->invalidate();
}

// These three texts repeat titles 5 to 7 of ModeloDoPedido and ModeloDaPesquisa and must change
// together with them.
void ParteDaEntrada::MostrarTitulos(bool emPesquisa)
{
    Panel10->setText(emPesquisa ? u"LOCAL "_s : u"QTDE"_s);
    Panel9->setText(emPesquisa ? u"VALOR"_s : u"UNITÁRIO"_s);
    Panel7->setText(emPesquisa ? u"EMBALAGEM"_s : u"TOTAL"_s);
}

// With neither flag the line starts at F7; with both it reads F1, F6, F7 and so on, each optional
// piece bringing its own trailing spaces.
void ParteDoRodape::MostrarAtalhosDoItem(bool comF1, bool produzido)
{
    const QString f1 = comF1 ? u"F1-Desc.NFE  "_s : QString();
    const QString f6 = produzido ? u"F6-Formulação  "_s : QString();
    Label23->setText(f1 + f6 + u"F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s);
}

// Changes the two texts alone; the discounts in the order's header stay as they are.
void ParteDoRodape::ZerarDescontos()
{
    DBEdit5->setText(u"0,00"_s);
    DBEdit185->setText(u"0,00"_s);
}

CampoDaTela ParteDoRodape::campo(const QObject *o) const
{
    return campoDaParte(this, o,
                        {{DBEdit5, CampoDoPedido::DescontoPercentual}, {DBEdit185, CampoDoPedido::DescontoValor}});
}

ParteDaGrade::ParteDaGrade(QObject *teclas, PedidoEmDigitacao &pedido, const ResultadosDaPesquisa &pesquisa,
                           QWidget *dono)
    : QWidget(dono)
{
    auto *raiz = semMargens(new QVBoxLayout(this));
    dbgven = new QTableView(this);
    dbgven->setObjectName(u"dbgven"_s);
    // Both models are made once and live as long as the part, so going from one face to the other
    // is a swap on the view and loses no rows.
    m_modelo = new ModeloDoPedido(pedido, this);
    m_modeloDaPesquisa = new ModeloDaPesquisa(pesquisa.itens(), this);
    dbgven->setModel(m_modelo);
    dbgven->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selection navy with white text, on both faces of the grid.
    QPalette cores = dbgven->palette();
    // The inactive group is set as well, or the selected row could change colour while another
    // window is active.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(g, QPalette::Highlight, QColor(0, 0, 128));
        cores.setColor(g, QPalette::HighlightedText, QColor(Qt::white));
    }
    dbgven->setPalette(cores);
    dbgven->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The part's own callbacks are looked up when the model calls, not now, so the owner may set
    // them after construction. Until precoDigitado is set, every typed price is refused.
    m_modelo->alterada = [this] {
        if (descricaoAlterada)
            descricaoAlterada();
    };
    m_modelo->precoDigitado = [this](int linha, const QString &texto) {
        return precoDigitado && precoDigitado(linha, texto);
    };
    dbgven->setItemDelegateForColumn(ModeloDoPedido::ColunaDoPreco, new EditorDoPreco(dbgven));
    ui::TeclasDaTela::de(this).colunasDecimais(dbgven, {ModeloDoPedido::ColunaDoPreco});
    dbgven->horizontalHeader()->setStretchLastSection(false);
    dbgven->installEventFilter(teclas);
    raiz->addWidget(dbgven);
    seguirALinha();
}

// setModel gives the view a new selection model, so the connection has to be made again after each
// swap, and the constructor calls this after its own setModel.
void ParteDaGrade::seguirALinha()
{
    // The view keeps the selection models of its earlier faces alive: only
    // the one of the face shown speaks.
    QItemSelectionModel *selecao = dbgven->selectionModel();
    connect(selecao, &QItemSelectionModel::currentRowChanged, this, [this, selecao](const QModelIndex &atual) {
        if (linhaMudou && atual.isValid() && selecao == dbgven->selectionModel())
            linhaMudou(atual.row());
    });
}

void ParteDaGrade::DescricaoDosProduzidosEditavel(bool editavel)
{
    m_modelo->descricaoDosProduzidos = editavel;
    reaplicarEdicao();
}

// The model in the view is the one record of the mode; there is no separate flag to keep in step.
bool ParteDaGrade::EmPesquisa() const { return dbgven->model() == m_modeloDaPesquisa; }

void ParteDaGrade::MostrarPedido()
{
    // Swapped only when needed: calling seguirALinha again on the same selection model would
    // connect it twice, and linhaMudou would run twice for one row. modoMudou is told in either
    // case.
    if (dbgven->model() != m_modelo) {
        dbgven->setModel(m_modelo);
        seguirALinha();
        reaplicarLarguras();
    }
    if (modoMudou)
        modoMudou(false);
}

void ParteDaGrade::MostrarResultados()
{
    // Needed even when the results are already on view, since a new search changes the list
    // without the model noticing.
    m_modeloDaPesquisa->recarregar();
    if (dbgven->model() != m_modeloDaPesquisa) {
        dbgven->setModel(m_modeloDaPesquisa);
        seguirALinha();
    }
    reaplicarLarguras();
    // Told before the first row is selected, so that the owner already knows the mode when
    // linhaMudou reports that row. With no results the grid still takes the focus, but no row is
    // selected.
    if (modoMudou)
        modoMudou(true);
    dbgven->setFocus();
    if (m_modeloDaPesquisa->rowCount() > 0)
        dbgven->selectRow(0);
}

// The reset leaves no current row, so linhaAtual answers its semLinha until one is chosen again.
// It may run while a search is on view; the search's rows are then untouched.
void ParteDaGrade::RecarregarPedido()
{
    m_modelo->recarregar();
    reaplicarLarguras();
}

// For a list that has grown during the same search: the reset loses the selection, so the row is
// chosen again by its number. Neither the model nor the mode changes.
void ParteDaGrade::MostrarMaisResultados(int primeira)
{
    m_modeloDaPesquisa->recarregar();
    reaplicarLarguras();
    dbgven->selectRow(primeira);
}

const QAbstractItemModel &ParteDaGrade::modeloDoPedido() const { return *m_modelo; }

// Editing needs two things: the flag, which decides the cells that flags() opens, and the
// triggers, which decide the gestures that open them. That is why each of these setters ends in
// reaplicarEdicao.
void ParteDaGrade::DescricaoEditavel(bool editavel)
{
    m_modelo->descricaoEditavel = editavel;
    reaplicarEdicao();
}

bool ParteDaGrade::DescricaoEditavel() const { return m_modelo->descricaoEditavel; }

void ParteDaGrade::PrecoEditavel(bool editavel)
{
    m_modelo->precoEditavel = editavel;
    reaplicarEdicao();
}

bool ParteDaGrade::PrecoEditavel() const { return m_modelo->precoEditavel; }

void ParteDaGrade::reaplicarEdicao()
{
    // The description opens on a double click; the price also on a key, as
    // a digit typed on its cell is the price. The keys the screen takes
    // (Enter, Esc, the function keys, "+") never reach the grid.
    QAbstractItemView::EditTriggers t = QAbstractItemView::NoEditTriggers;
    // Triggers hold for the whole view, so any one of the three flags turns the double click on,
    // and flags() then limits it to the right cells.
    if (m_modelo->descricaoEditavel || m_modelo->descricaoDosProduzidos || m_modelo->precoEditavel)
        t |= QAbstractItemView::DoubleClicked;
    if (m_modelo->precoEditavel)
        t |= QAbstractItemView::AnyKeyPressed;
    dbgven->setEditTriggers(t);
}

// The widths are for the leading columns, and the column right after them takes what is left. Both
// values are kept, as each swap or reset applies them again.
void ParteDaGrade::Dimensionar(const QList<int> &larguras, int margem)
{
    m_larguras = larguras;
    m_margem = margem;
    reaplicarLarguras();
}

void ParteDaGrade::reaplicarLarguras()
{
    // Before Dimensionar is called there is nothing to apply, and the view keeps its own widths.
    if (m_larguras.isEmpty())
        return;
    int soma = 0;
    for (int c = 0; c < m_larguras.size(); ++c) {
        dbgven->setColumnWidth(c, m_larguras.at(c));
        soma += m_larguras.at(c);
    }
    // With widths adding up to 700, a view of 800 and a margin of 30, the next column gets 70
    // pixels; it never gets less than 20, even if the row then exceeds the view.
    dbgven->setColumnWidth(int(m_larguras.size()), qMax(20, dbgven->width() - soma - m_margem));
}

// The caller chooses, through semLinha, the answer for a grid with no current row, as it is after
// a reset. The number refers to the face on view, so in a search it is a row of the results and
// not of the order.
int ParteDaGrade::linhaAtual(int semLinha) const
{
    return dbgven->currentIndex().isValid() ? dbgven->currentIndex().row() : semLinha;
}

} // namespace vx::sales
