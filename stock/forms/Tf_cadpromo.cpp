/*
 * Lets the user page through items, type a promotional price and date for each in a grid, and save
 * them. ConsultarClick freezes the filter and starts an empty list, CarregarMais appends a page,
 * and mostrar draws only the rows just added. Grid row i stands for m_linhas[i], so the two must
 * change together. Typed values live in the grid alone until lerGrade copies them into m_linhas,
 * before a further page and before a save. m_fim stops the paging after the last page or an error.
 */
#include "stock/forms/Tf_cadpromo.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "registers/forms/Controles.h"
#include "stock/forms/TFrmItensEmPromocao.h"
#include "stock/products/ListasDoEstoque.h"

#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStyledItemDelegate>

#include <algorithm>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Column positions of DBGrid1. The header labels and the cell list in mostrar follow this same
// order, so a new column has to be added in all three places.
enum Coluna { Emp, Codigo, Descricao, Und, Preco, PrecoPromo, DataPromo };

// The rows are numbered from 1 as they are listed: an odd number is white,
// an even one light green, always with black text.
QColor FundoDaLinha(int numero)
{
    return numero % 2 == 1 ? QColor(Qt::white) : QColor(0xC0, 0xDC, 0xC0);
}

// The promotion date is typed into a "dd/mm/yy" mask: the digits alone fill
// it; a mask left without a digit is no date.
class DataDaPromocao final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *dono, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(dono);
        e->setInputMask(u"99/99/99;_"_s);
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        e->setText(indice.data(Qt::EditRole).toString());
        // setText leaves the cursor at the end of the mask; for an empty or partial date it goes
        // back to the first digit, where typing must begin.
        if (!e->hasAcceptableInput())
            e->setCursorPosition(0);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        const QString t = static_cast<QLineEdit *>(editor)->text();
        // text() drops the blanks but keeps the separators, so an untouched mask reads "//" and
        // isEmpty() would not catch it. Stored as it is, that text would be refused by lerGrade as
        // an invalid date.
        const bool semDigitos = std::none_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.isDigit(); });
        modelo->setData(indice, semDigitos ? QString() : t, Qt::EditRole);
    }
};

} // namespace

Tf_cadpromo::Tf_cadpromo(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_ctx(contexto)
{
    setObjectName(u"f_cadpromo"_s);
    setWindowTitle(u"Cadastro de Promoção de Vendas"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    f->addRow(u"Empresa:"_s, cbemp);
    edtProduto = new QLineEdit(this);
    edtProduto->setObjectName(u"edtProduto"_s);
    registers::EmMaiusculas(edtProduto);
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, edtProduto});
    f->addRow(u"Produto:"_s, edtProduto);
    auto *opcoes = new QHBoxLayout;
    rbTodos = new QRadioButton(u"Todos os Itens"_s, this);
    rbTodos->setObjectName(u"rbTodos"_s);
    rbTodos->setChecked(true);
    rbSomente = new QRadioButton(u"Somente em Promoção"_s, this);
    rbSomente->setObjectName(u"rbSomente"_s);
    opcoes->addWidget(rbTodos);
    opcoes->addWidget(rbSomente);
    btnConsultar = registers::BotaoDaBarra(this, opcoes, "btnConsultar", u"Consultar"_s);
    raiz->addLayout(opcoes);
    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"EMP"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"PREÇO"_s,
                                        u"PREÇO PROMOCIONAL"_s, u"DATA PROMOÇÃO"_s});
    // The current row stands out in navy with white text.
    QPalette cores = DBGrid1->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        cores.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    DBGrid1->setPalette(cores);
    // A "." typed in the promotional price is its decimal comma, as in every
    // number field ("7.5" would otherwise be read as 75 and silently skipped).
    ui::TeclasDaTela::de(this).colunasDecimais(DBGrid1, {PrecoPromo});
    // The view does not take ownership of a delegate, so the grid is made its parent.
    DBGrid1->setItemDelegateForColumn(DataPromo, new DataDaPromocao(DBGrid1));
    // A typed promotional price shows as every price of the grid, "7,50"
    // (with its third and fourth decimals when typed: the save reads the
    // cell, and a rounded cell would save another price); a text that is no
    // number stays as typed for the save to refuse.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        QTableWidgetItem *item = DBGrid1->item(linha, coluna);
        if (coluna != PrecoPromo || !item || item->text().trimmed().isEmpty())
            return;
        if (const std::optional<Currency> v = Currency::parse(item->text().trimmed())) {
            QString texto = v->toString(2);
            // With 7,5 typed, the two-decimal text parses back to the same value and is kept. With
            // 7,125 it parses to another value, so the four-decimal text is used.
            if (Currency::parse(texto) != v)
                texto = v->toString(4);
            // setText would raise cellChanged again and re-enter this handler; the blocker
            // silences the grid's signals until the end of the block.
            const QSignalBlocker bloqueio(DBGrid1);
            item->setText(texto);
        }
    });
    raiz->addWidget(DBGrid1, 1);
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor == DBGrid1->verticalScrollBar()->maximum())
            CarregarMais();
    });
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnItensEmPromocao = registers::BotaoDaBarra(this, barra, "btnItensEmPromocao", u"Itens em Promoção"_s);
    connect(btnItensEmPromocao, &QPushButton::clicked, this, [this] { TFrmItensEmPromocao(m_ctx, this).exec(); });
    btnSalvar = registers::BotaoDaBarra(this, barra, "btnSalvar", u"Salvar"_s);
    btnFechar = registers::BotaoDaBarra(this, barra, "btnFechar", u"Fechar"_s);
    raiz->addLayout(barra);
    connect(btnConsultar, &QPushButton::clicked, this, &Tf_cadpromo::ConsultarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_cadpromo::SalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The blank entry carries 0 and lets the user go back to no company; index -1 below starts
    // with nothing chosen. Both give an empty text, which ConsultarClick turns into 0.
    cbemp->addItem(QString(), 0);
    // The code is padded to three digits, as in "007-NAME", because ConsultarClick gets it back
    // from the first three characters of the text.
    for (const CodigoEDescricao &e : ListasDoEstoque(m_ctx.DM().ConexaoDeConsulta()).EmpresasComApelido())
        cbemp->addItem(u"%1-%2"_s.arg(e.codigo, 3, 10, QLatin1Char('0')).arg(e.descricao.trimmed()), int(e.codigo));
    cbemp->setCurrentIndex(-1);
}

void Tf_cadpromo::ConsultarClick()
{
    // The fields are copied once, so the later pages use the filter of this click even if the user
    // has changed the fields since.
    m_filtro = {};
    m_filtro.empresa = cbemp->currentText().trimmed().isEmpty() ? 0 : cbemp->currentText().left(3).toInt();
    m_filtro.empresaLogada = m_ctx.EmpresaAtual().CDEMP();
    m_filtro.produto = edtProduto->text();
    m_filtro.somenteEmPromocao = rbSomente->isChecked();
    m_linhas.clear();
    DBGrid1->setRowCount(0);
    m_fim = false;
    CarregarMais();
}

void Tf_cadpromo::CarregarMais()
{
    if (m_fim)
        return;
    QList<LinhaDaPromocao> pagina;
    try {
        lerGrade();
        // The count of rows held is the offset: 0 for the first page, 200 for the second, 400 for
        // the third.
        pagina = PromocoesDeVendas(m_ctx.DM().ConexaoDeConsulta(), m_ctx.Relogio())
                     .Listar(m_filtro, int(m_linhas.size()), TamanhoDaPagina);
    } catch (const Error &e) {
        // Without this each further scroll to the end would repeat the attempt and the message;
        // ConsultarClick opens the paging again.
        m_fim = true;
        MensagemDoErro(e);
        return;
    }
    // A short page is the last one. With 450 items the pages have 200, 200 and 50 rows and the
    // third ends the paging; with exactly 400 a third, empty page ends it.
    m_fim = pagina.size() < TamanhoDaPagina;
    const int primeira = int(m_linhas.size());
    m_linhas << pagina;
    mostrar(primeira);
}

// Draws the rows from primeira on. Raising the row count keeps the existing cells, so values typed
// in earlier rows survive a new page.
void Tf_cadpromo::mostrar(int primeira)
{
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = primeira; i < m_linhas.size(); ++i) {
        const LinhaDaPromocao &l = m_linhas[i];
        const QStringList celulas{l.empromo ? QString::number(*l.empromo) : QString(),
                                  QString::number(l.cditem),
                                  l.deitem,
                                  l.undven,
                                  l.preco.toString(2),
                                  l.precopromo ? l.precopromo->toString(2) : QString(),
                                  l.dataPromo.isValid() ? l.dataPromo.toString(u"dd/MM/yy"_s) : QString()};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            if (c != PrecoPromo && c != DataPromo)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(FundoDaLinha(i + 1));
            item->setForeground(Qt::black);
            DBGrid1->setItem(i, c, item);
        }
    }
}

// Copies the price and date cells into m_linhas, row by row. It throws at the first bad value,
// with the rows above it already copied; as the grid still holds everything typed, running it
// again repeats the copy.
void Tf_cadpromo::lerGrade()
{
    for (int i = 0; i < m_linhas.size() && i < DBGrid1->rowCount(); ++i) {
        LinhaDaPromocao &l = m_linhas[i];
        const QString preco = DBGrid1->item(i, PrecoPromo) ? DBGrid1->item(i, PrecoPromo)->text().trimmed() : QString();
        const QString data = DBGrid1->item(i, DataPromo) ? DBGrid1->item(i, DataPromo)->text().trimmed() : QString();
        // Blank means no promotional price, which is kept apart from a price of zero.
        if (preco.isEmpty()) {
            l.precopromo.reset();
        } else {
            const std::optional<Currency> v = Currency::parse(preco);
            if (!v)
                throw Error(u"Preço promocional inválido no produto %1: \"%2\"."_s.arg(l.cditem).arg(preco));
            l.precopromo = *v;
        }
        if (data.isEmpty()) {
            l.dataPromo = {};
        } else {
            // Typed as dd/mm/yy: midnight at the start of that day.
            QDate d = QDate::fromString(data, u"dd/MM/yy"_s);
            // Qt reads a two-digit year as 19yy: "15/03/25" comes out as 1925 and is moved to
            // 2025.
            if (d.isValid() && d.year() < 2000)
                d = d.addYears(100);
            if (!d.isValid())
                d = QDate::fromString(data, u"dd/MM/yyyy"_s);
            if (!d.isValid())
                throw Error(u"Data da promoção inválida no produto %1: \"%2\".\nInforme a data como dd/mm/aa."_s
                                .arg(l.cditem)
                                .arg(data));
            l.dataPromo = QDateTime(d, QTime(0, 0));
        }
    }
}

// Reads the grid and hands over all the rows listed so far, changed or not. lerGrade runs first
// inside the try, so one unreadable value stops the save before anything is written.
void Tf_cadpromo::SalvarClick()
{
    if (m_linhas.isEmpty())
        return;
    try {
        lerGrade();
        PromocoesDeVendas(m_ctx.DM().Conexao(), m_ctx.Relogio()).Salvar(m_linhas, NomeDoComputador(), IpLocal());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::stock
