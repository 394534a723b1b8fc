/*
 * Shared pieces of the expedition screens: grids and their filling, date boxes, the checker's
 * identification, the F2 lookup and row colouring. A column list both titles a grid and fills it,
 * so the two calls must get the same list. The team list stores each person's code as item data,
 * which the checker's identification reads back before testing the password. The lookup and the
 * row painter attach themselves on construction and belong to the widget they serve.
 */
#include "sales/forms/ComunsDaExpedicao.h"
#include "core/shell/DialogosDoMenu.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "registers/forms/Controles.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "stock/forms/VisualizadoresDoProduto.h"

#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::sales {

void AplicarFundoDoTema(QWidget *tela, shell::IContextoDoMenu &contexto)
{
    ui::controles::pintarFundo(tela, contexto.EstiloAtual().BackgroundColor);
}

// Walks up through the parents because hiding an ancestor does not mark the child itself as
// hidden. The last test covers a widget that was never shown. `tela` must not be null.
bool TelaMostrada(const QWidget *tela)
{
    // Hiding marks the widget hidden before it takes the focus away, while
    // it still counts as visible.
    for (const QWidget *w = tela; w; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return tela->isVisible();
}

QTableWidgetItem *CelulaDaGrade(const QString &texto, Qt::Alignment alinhamento)
{
    auto *c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    c->setTextAlignment(alinhamento);
    return c;
}

QTableWidget *GradeDaExpedicao(QWidget *dono, const char *nome, const QStringList &titulos)
{
    QTableWidget *g = registers::GradeDeLinhas(dono, nome, titulos);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QLineEdit *CaixaDeData(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(u"99/99/9999;_"_s);
    return e;
}

// An empty, incomplete or impossible date (31/02) comes back as an invalid QDate, so the caller
// cannot tell an empty box from a mistyped one by the result alone.
QDate DataDaCaixa(const QLineEdit *caixa)
{
    return QDate::fromString(caixa->text(), u"dd/MM/yyyy"_s);
}

QTableWidget *GradeDasColunas(QWidget *dono, const char *nome, const QList<relatorios::ColunaDaLista> &colunas)
{
    QStringList titulos;
    for (const relatorios::ColunaDaLista &c : colunas)
        titulos << c.titulo;
    return GradeDaExpedicao(dono, nome, titulos);
}

void PreencherGrade(QTableWidget *grade, const QList<relatorios::ColunaDaLista> &colunas, const QList<QVariantMap> &linhas,
                    const std::function<void(QTableWidgetItem *, const QVariantMap &, int)> &pintar)
{
    // Dropping to zero rows first deletes the old cells, so none keeps its text or colours when
    // the new list is shorter or equal.
    grade->setRowCount(0);
    grade->setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < colunas.size(); ++c) {
            const bool centro = colunas[c].centrado || colunas[c].formato == relatorios::FormatoDaColuna::Centro;
            QTableWidgetItem *i =
                CelulaDaGrade(relatorios::TextoDaColuna(linhas[l].value(colunas[c].campo), colunas[c].formato),
                              centro ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // The cell is not in the grid yet, so `pintar` must use the row number it is given;
            // the item's own row() would still be -1.
            if (pintar)
                pintar(i, linhas[l], l);
            grade->setItem(l, c, i);
        }
}

void PorNaCaixa(QLineEdit *caixa, const QDate &data)
{
    caixa->setText(data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString());
}

// The blank entry carries code 0, which ConferenteDaTela takes as nobody chosen.
void PreencherEquipe(QComboBox *lista, shell::IContextoDoMenu &contexto, expedicao::TipoDaEquipe tipo, bool branco,
                     bool comCodigo)
{
    lista->clear();
    if (branco)
        lista->addItem(QString(), 0);
    for (const expedicao::PessoaDaEquipe &p : expedicao::EquipeAtiva(contexto.DM().Conexao(), tipo))
        lista->addItem(comCodigo ? expedicao::TextoDaPessoa(p) : p.nome, p.cdsep);
}

// Returns a person only after the password check passes; on each refusal a message has been shown
// and the focus placed. With `faltaEhFalha`, a missing person or password gets the same `falha`
// text as a wrong password; without it, each has its own message, the person asked for first.
std::optional<expedicao::PessoaDaEquipe> ConferenteDaTela(shell::IContextoDoMenu &contexto, QComboBox *lista,
                                                          QLineEdit *senha, const QString &falha, bool faltaEhFalha)
{
    const int cdsep = lista->currentData().toInt();
    if (faltaEhFalha && (cdsep <= 0 || senha->text().isEmpty())) {
        MensagemOK(falha);
        senha->setFocus();
        return std::nullopt;
    }
    if (cdsep <= 0) {
        MensagemOK(u"Informar o conferente!"_s);
        lista->setFocus();
        return std::nullopt;
    }
    if (senha->text().isEmpty()) {
        MensagemOK(u"Informar a senha do conferente!"_s);
        senha->setFocus();
        return std::nullopt;
    }
    std::optional<expedicao::PessoaDaEquipe> quem;
    try {
        quem = expedicao::ConferenciaDaEquipe(contexto.DM().Conexao(), contexto.Tentativas())
                   .Conferir(cdsep, expedicao::TipoDaEquipe::Conferente, senha->text());
    } catch (const Error &e) {
        // An error during the check keeps the typed password, whereas a refused one is cleared
        // below for retyping.
        MensagemOK(e.message());
        senha->setFocus();
        return std::nullopt;
    }
    if (!quem) {
        MensagemOK(falha);
        senha->clear();
        senha->setFocus();
    }
    return quem;
}

// `quantos` is the size of the caller's own order list: a row beyond it, or no current row, ends
// silently before any password is asked for. The returned index is therefore valid in that list as
// long as it is unchanged.
std::optional<PedidoConferido> PedidoConferidoNaTela(shell::IContextoDoMenu &contexto, const QTableWidget *pedidos,
                                                     qsizetype quantos, QComboBox *lista, QLineEdit *senha,
                                                     bool faltaEhFalha)
{
    const int p = pedidos->currentRow();
    if (p < 0 || p >= quantos)
        return std::nullopt;
    std::optional<expedicao::PessoaDaEquipe> quem = ConferenteDaTela(contexto, lista, senha, u"Senha Não Confere!"_s, faltaEhFalha);
    if (!quem)
        return std::nullopt;
    return PedidoConferido{p, std::move(*quem)};
}

// Nothing returned means the dialog left no serial; an empty string is a real answer. " ab12 "
// comes back as "AB12".
std::optional<QString> SerieDoItemNoDialogo(QWidget *dono, int tag, const QString &atual, int limite)
{
    stock::TF_InfDetProd d(dono);
    d.setWindowTitle(u"Observações do Item"_s);
    d.setTag(tag);
    d.setLimite(limite);
    d.setSomenteLeitura(false);
    d.execute(atual);
    if (!d.campos().numserie)
        return std::nullopt;
    return d.campos().numserie->trimmed().toUpper();
}

// The returned function keeps the bare `dono` pointer, so it must not be called after that widget
// is gone. Cancelling gives nothing, while accepting an empty box gives an empty text.
PerguntaDeTexto PerguntaPadrao(QWidget *dono)
{
    return [dono](const QString &titulo, const QString &rotulo, const QString &padrao) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(dono, titulo, rotulo, QLineEdit::Normal, padrao, &ok);
        if (!ok)
            return std::nullopt;
        return t;
    };
}

// The box is the parent, so this object must be created with `new` and is deleted along with the
// box.
ConsultaNoF2::ConsultaNoF2(shell::IContextoDoMenu &contexto, QLineEdit *caixa, QStringList campos, QStringList titulos,
                           QString tabela, QString retorno, QList<shell::FiltroDaConsulta> filtros)
    : QObject(caixa), m_contexto(contexto), m_caixa(caixa), m_campos(std::move(campos)), m_titulos(std::move(titulos)),
      m_tabela(std::move(tabela)), m_retorno(std::move(retorno)), m_filtros(std::move(filtros))
{
    caixa->installEventFilter(this);
}

void ConsultaNoF2::Abrir()
{
    shell::PedidoDeConsulta c;
    c.campos = m_campos;
    c.titulos = m_titulos;
    c.tabela = m_tabela;
    c.campoRetorno = m_retorno;
    c.filtros = m_filtros;
    try {
        // Evaluated at each opening and added to the local copy, so these filters follow the
        // screen's current state and do not pile up in m_filtros. Being inside the try, an Error
        // raised here is shown as a message.
        if (filtrosAoAbrir)
            c.filtros << filtrosAoAbrir();
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(c);
        if (r.escolhido()) {
            m_caixa->setText(r.valor);
            // setText does not emit this signal, so it is sent by hand for the box's handlers to
            // treat the chosen value like a typed one.
            emit m_caixa->editingFinished();
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    m_caixa->setFocus();
}

bool ConsultaNoF2::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_caixa && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        Abrir();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// setItemDelegate does not take ownership; the grid owns the painter as its parent.
PintorDeLinhas::PintorDeLinhas(QAbstractItemView *grade, Regra regra)
    : QStyledItemDelegate(grade), m_regra(std::move(regra))
{
    grade->setItemDelegate(this);
}

// The base call must come first, as it fills the option from the model and would overwrite these
// colours. Selected cells are drawn with the highlight roles, hence the choice of role, and
// setting both colour groups keeps the row's look when the window loses focus. A valid `fundo`
// also replaces an unselected cell's own background.
void PintorDeLinhas::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool selecionada = opcao->state & QStyle::State_Selected;
    const CoresDaLinha c = m_regra(indice.row(), selecionada);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        if (c.fundo.isValid())
            opcao->palette.setColor(g, selecionada ? QPalette::Highlight : QPalette::Base, c.fundo);
        if (c.texto.isValid())
            opcao->palette.setColor(g, selecionada ? QPalette::HighlightedText : QPalette::Text, c.texto);
    }
    if (c.fundo.isValid() && !selecionada)
        opcao->backgroundBrush = c.fundo;
    if (c.negrito)
        opcao->font.setBold(*c.negrito);
}

// A selected row has bold switched off explicitly; an unselected one leaves text colour and weight
// unset, so the cell's own remain.
CoresDaLinha LinhaSombreada(int linha, bool selecionada)
{
    if (selecionada)
        return {QColor(73, 73, 73), QColor(Qt::white), false};
    // The first row is white, the next light grey, and so on.
    return {linha % 2 == 0 ? QColor(Qt::white) : QColor(239, 239, 239), {}, {}};
}

} // namespace vx::sales
