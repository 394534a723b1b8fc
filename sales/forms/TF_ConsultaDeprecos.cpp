/*
 * Shows prices in large print on two stacked pages: a list of matches, and an entry field with the
 * name and price of one product. Enter in the field runs the search; a single match is shown at
 * once, several open the list, and Enter there brings the chosen row back to the price page. The
 * dialog owns the search object, while the list model only borrows it to read further pages on
 * scrolling. The model must therefore be detached before that search is restarted or destroyed.
 */
#include "sales/forms/TF_ConsultaDeprecos.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace Constants {
// Matches read per page of the list; the view asks for the next page when
// it is scrolled to its end.
constexpr int LinhasPorPagina = 50;
// Descriptions longer than this are shown in the smaller size.
constexpr int DescricaoCurta = 40;
} // namespace Constants

// The matches of a search, read as the list is scrolled.
class ModeloDePrecos final : public QAbstractTableModel
{
public:
    explicit ModeloDePrecos(QObject *pai) : QAbstractTableModel(pai) {}

    // Replaces the rows and the search that later pages come from. The search is borrowed and must
    // outlive its use here; nullptr means no further pages. The rows passed must be the ones
    // already read from that search, because fetchMore() continues after them.
    void recomecar(ConsultaDePrecos *consulta, QList<PrecoConsultado> primeiros)
    {
        // The reset pair makes the view drop its indexes and current row; rows swapped outside it
        // would leave the view pointing at the old ones.
        beginResetModel();
        m_consulta = consulta;
        m_linhas = std::move(primeiros);
        endResetModel();
    }
    // The caller must pass an existing row. The reference holds only until the rows are replaced
    // or extended.
    const PrecoConsultado &linha(int i) const { return m_linhas.at(i); }

    // The rows have no children, so a valid parent has zero of them; a tree view asks this for its
    // items too.
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        if (!i.isValid() || i.row() >= m_linhas.size())
            return {};
        const PrecoConsultado &p = m_linhas.at(i.row());
        if (papel == Qt::DisplayRole)
            return i.column() == 0 ? p.descricao : p.preco.toString(2, false);
        if (papel == Qt::TextAlignmentRole && i.column() == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return secao == 0 ? u"Descrição"_s : u"Preço"_s;
        return {};
    }
    bool canFetchMore(const QModelIndex &pai) const override
    {
        // Only the top level can grow, and only while a search is attached and reports more
        // matches.
        return !pai.isValid() && m_consulta && m_consulta->TemMais();
    }
    void fetchMore(const QModelIndex &pai) override
    {
        if (!canFetchMore(pai))
            return;
        QList<PrecoConsultado> mais;
        try {
            mais = m_consulta->Proximos(Constants::LinhasPorPagina);
        } catch (const Error &erro) {
            m_consulta = nullptr; // no retry loop on every scroll
            MensagemDoErro(erro);
            return;
        }
        // An empty page must stop here, since the insert range below would end before it begins.
        if (mais.isEmpty())
            return;
        // Both ends of the range are inclusive: with 50 rows held and 20 read, rows 50 to 69 are
        // announced.
        beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + mais.size()) - 1);
        m_linhas += mais;
        endInsertRows();
    }

private:
    ConsultaDePrecos *m_consulta = nullptr;
    QList<PrecoConsultado> m_linhas;
};

QString FamiliaDaConsultaDePrecos()
{
    const QString bebas = u"Bebas Neue"_s;
    // QFont accepts an unknown family and silently substitutes another, so the name is looked up
    // first.
    if (QFontDatabase::families().contains(bebas))
        return bebas;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

namespace {

QFont fonteGrande(int pontos)
{
    QFont f(FamiliaDaConsultaDePrecos());
    f.setBold(true);
    f.setPointSize(pontos);
    return f;
}

void branco(QLabel *l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
}

} // namespace

TF_ConsultaDeprecos::TF_ConsultaDeprecos(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_ConsultaDeprecos"_s);
    setWindowTitle(u"Consulta de Preços"_s);
    resize(1062, 571);
    const TStyles &estilo = contexto.EstiloAtual();
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, estilo.BackgroundColor.isValid() ? estilo.BackgroundColor : QColor(Qt::gray));
        setPalette(p);
        setAutoFillBackground(true);
    }

    auto *lay = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(u"Notebook1"_s);
    lay->addWidget(Notebook1);

    m_lista = new ModeloDePrecos(this);
    ListView1 = new QTreeView(Notebook1);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setModel(m_lista);
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    // Spares the view from measuring each row, which holds because every row uses the same font
    // and a single line.
    ListView1->setUniformRowHeights(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListView1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    ListView1->header()->resizeSection(1, 200);
    ListView1->setFont(fonteGrande(30));
    // The list is added first and so is page 0; the price page becomes page 1, the number
    // ListView1KeyPress() switches to.
    Notebook1->addWidget(ListView1);

    auto *exibicao = new QWidget(Notebook1);
    exibicao->setObjectName(u"exibicao"_s);
    if (estilo.SecondaryColor.isValid()) {
        QPalette p = exibicao->palette();
        p.setColor(QPalette::Window, estilo.SecondaryColor);
        exibicao->setPalette(p);
        // A plain child widget does not paint its palette's window colour unless this is set.
        exibicao->setAutoFillBackground(true);
    }
    auto *vl = new QVBoxLayout(exibicao);
    auto *topo = new QHBoxLayout;
    Edit1 = new QLineEdit(exibicao);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setFont(fonteGrande(40));
    Image1 = new QLabel(exibicao);
    Image1->setObjectName(u"Image1"_s);
    topo->addWidget(Edit1, 1);
    topo->addWidget(Image1);
    vl->addLayout(topo);
    Label1 = new QLabel(exibicao);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    branco(Label1);
    Label1->setFont(fonteGrande(40));
    Label2 = new QLabel(u"0,00"_s, exibicao);
    Label2->setObjectName(u"Label2"_s);
    branco(Label2);
    Label2->setFont(fonteGrande(150));
    vl->addWidget(Label1, 1);
    vl->addWidget(Label2, 2);
    Notebook1->addWidget(exibicao);
    Notebook1->setCurrentWidget(exibicao);
    AplicaEstiloNasGrades(this);

    // A logo not there yet is asked of the maker's picture address in the
    // background: it shows from a later opening on.
    if (!estilo.logoPreco.isEmpty()) {
        const QString logo = shell::ImagemDaTela(m_contexto, estilo.logoPreco);
        if (!logo.isEmpty())
            Image1->setPixmap(QPixmap(logo));
    }

    Edit1->installEventFilter(this);
    ListView1->installEventFilter(this);
    Edit1->setFocus();
}

// m_lista is a child object, deleted by the base class after m_consulta has already been
// destroyed, so for a while it outlives the search it points to.
TF_ConsultaDeprecos::~TF_ConsultaDeprecos()
{
    // The model must not reach the search after it is gone.
    m_lista->recomecar(nullptr, {});
}

// Handles Enter by the control that has it: a search from the field, a choice from the list.
// Escape closes the dialog from either one.
bool TF_ConsultaDeprecos::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (enter && o == Edit1) {
            Edit1KeyPress();
            return true;
        }
        if (enter && o == ListView1) {
            ListView1KeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Catches keys that reach the dialog itself. Enter ends here instead of going on to QDialog, which
// uses it to press a default button.
void TF_ConsultaDeprecos::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

// Also carries messages in place of a price, hence the size in points: 150 for a price, 60 for the
// longer not-found text.
void TF_ConsultaDeprecos::mostrarPreco(const QString &texto, int tamanho)
{
    Label2->setFont(fonteGrande(tamanho));
    Label2->setText(texto);
}

// A description of 40 characters is still set in 40 points; one of 41 drops to 30.
void TF_ConsultaDeprecos::mostrarProduto(const QString &descricao, Currency preco)
{
    Label1->setFont(fonteGrande(descricao.size() <= Constants::DescricaoCurta ? 40 : 30));
    Label1->setText(descricao);
    mostrarPreco(u"R$ "_s + preco.toString(2), 150);
}

void TF_ConsultaDeprecos::Edit1KeyPress()
{
    // A typed text searches as typed: the leading blanks choose the search.
    const QString digitado = Edit1->text().toUpper();
    // Trimming serves only this test. Enter on a blank field resets the display to 0,00 for the
    // next customer.
    if (digitado.trimmed().isEmpty()) {
        Label1->clear();
        mostrarPreco(u"0,00"_s, 150);
        Edit1->clear();
        return;
    }
    try {
        // Created at the first search and reused by the later ones.
        if (!m_consulta)
            m_consulta = std::make_unique<ConsultaDePrecos>(m_contexto.DM().Conexao(),
                                                            m_contexto.EmpresaAtual().CDEMP(),
                                                            m_contexto.Relogio().now().date());
        // The search object is about to be restarted, so the old rows must go first; otherwise
        // scrolling them could append matches of the new search.
        m_lista->recomecar(nullptr, {});
        m_consulta->Pesquisar(digitado);
        QList<PrecoConsultado> achados = m_consulta->Proximos(Constants::LinhasPorPagina);
        // Cleared only after the search has run, so a search that fails leaves the typed text in
        // place.
        Edit1->clear();
        if (achados.isEmpty()) {
            Label1->clear();
            mostrarPreco(u"Produto não encontrado!"_s, 60);
        } else if (achados.size() == 1 && !m_consulta->TemMais()) {
            const PrecoConsultado &p = achados.first();
            // A lone match is shown with its promotion applied, unlike a row picked from the list.
            mostrarProduto(p.descricao, m_consulta->PrecoComPromocao(p.cditem, p.preco));
        } else {
            m_lista->recomecar(m_consulta.get(), std::move(achados));
            Notebook1->setCurrentWidget(ListView1);
            ListView1->setCurrentIndex(m_lista->index(0, 0));
            ListView1->setFocus();
            // Leaves before the last line, which would take the focus away from the list.
            return;
        }
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    Edit1->setFocus();
}

// Shows the current row from the model's own copy, without another query. The rows are not touched
// here, so the reference p stays valid to the end.
void TF_ConsultaDeprecos::ListView1KeyPress()
{
    const QModelIndex i = ListView1->currentIndex();
    if (!i.isValid())
        return;
    // The list's price as listed: no promotion on this path.
    const PrecoConsultado &p = m_lista->linha(i.row());
    Label1->setFont(fonteGrande(p.descricao.size() <= Constants::DescricaoCurta ? 40 : 30));
    Label1->setText(p.descricao);
    mostrarPreco(u"R$ "_s + p.preco.toString(2, false), 150);
    Edit1->clear();
    Notebook1->setCurrentIndex(1);
    Edit1->setFocus();
}

} // namespace vx::sales
