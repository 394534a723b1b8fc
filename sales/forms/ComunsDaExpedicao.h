#pragma once

#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/QtForward.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QStyledItemDelegate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The pieces the expedition's screens share.

// The theme's background on the form.
void AplicarFundoDoTema(QWidget *tela, shell::IContextoDoMenu &contexto);
// Whether the screen is still shown: false from the moment it, its tab or
// its window starts hiding, which is when closing takes the focus from a
// typed box. A box's check on leaving it runs only on a shown screen.
bool TelaMostrada(const QWidget *tela);

// A read-only cell of a grid.
QTableWidgetItem *CelulaDaGrade(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
// A grid of whole rows, one selected at a time, with these titles.
QTableWidget *GradeDaExpedicao(QWidget *dono, const char *nome, const QStringList &titulos);

// A grid titled by a consultation's columns, and its rows shown in their
// formats; `pintar` colours a cell from its row (the row's index given).
QTableWidget *GradeDasColunas(QWidget *dono, const char *nome, const QList<relatorios::ColunaDaLista> &colunas);
void PreencherGrade(QTableWidget *grade, const QList<relatorios::ColunaDaLista> &colunas, const QList<QVariantMap> &linhas,
                    const std::function<void(QTableWidgetItem *, const QVariantMap &, int)> &pintar = {});

// A date box "dd/mm/aaaa" (empty mask: no date).
QLineEdit *CaixaDeData(QWidget *dono, const char *nome);
QDate DataDaCaixa(const QLineEdit *caixa);
void PorNaCaixa(QLineEdit *caixa, const QDate &data);

// The active people of the kind, code kept as the entry's data; `branco`
// puts an empty entry first; each shown as "001 - NAME", or by the name
// alone without `comCodigo`.
void PreencherEquipe(QComboBox *lista, shell::IContextoDoMenu &contexto, expedicao::TipoDaEquipe tipo, bool branco,
                     bool comCodigo = true);

// The checker chosen in `lista` confirms with the password typed in `senha`:
// the person, or nullopt once the user was told why ("Informar o
// conferente!", "Informar a senha do conferente!", the attempt brake's
// wait, or `falha` for a password that is not that person's). With
// `faltaEhFalha` a missing checker or password is told as `falha` too, the
// focus on the password.
std::optional<expedicao::PessoaDaEquipe> ConferenteDaTela(shell::IContextoDoMenu &contexto, QComboBox *lista,
                                                          QLineEdit *senha, const QString &falha,
                                                          bool faltaEhFalha = false);

// The order row picked in `pedidos` (one of the first `quantos`) confirmed
// by the checker of `lista` with the password in `senha`, "Senha Não
// Confere!" told for a wrong one: the row and the person, or nullopt when
// no order is picked or the user was told why not.
struct PedidoConferido
{
    int linha;
    expedicao::PessoaDaEquipe quem;
};
std::optional<PedidoConferido> PedidoConferidoNaTela(shell::IContextoDoMenu &contexto, const QTableWidget *pedidos,
                                                     qsizetype quantos, QComboBox *lista, QLineEdit *senha,
                                                     bool faltaEhFalha = false);

// "Observações do Item": the product-text dialog in the mode `tag` over a
// line's serial text (at most `limite` characters); the text as it closed,
// in upper case and trimmed, or nullopt when nothing came back.
std::optional<QString> SerieDoItemNoDialogo(QWidget *dono, int tag, const QString &atual, int limite = 100);

// A question with a typed answer ("Pesquisar" / "Pedido Nº"): nullopt when
// cancelled. Screens hold one so tests can answer it.
using PerguntaDeTexto = std::function<std::optional<QString>(const QString &titulo, const QString &rotulo,
                                                             const QString &padrao)>;
PerguntaDeTexto PerguntaPadrao(QWidget *dono);

// F2 in the box opens the lookup; a chosen value goes into the box, which
// then reports its editing finished (so the screen loads what it names).
// Open() runs the same lookup, for a button or an unknown code; `filtros`
// are the lookup's own conditions (only active groups).
class ConsultaNoF2 final : public QObject
{
public:
    ConsultaNoF2(shell::IContextoDoMenu &contexto, QLineEdit *caixa, QStringList campos, QStringList titulos,
                 QString tabela, QString retorno, QList<shell::FiltroDaConsulta> filtros = {});
    void Abrir();
    // Conditions read again each time the lookup opens (what the database
    // holds then), beside the fixed ones.
    std::function<QList<shell::FiltroDaConsulta>()> filtrosAoAbrir;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QLineEdit *m_caixa;
    QStringList m_campos, m_titulos;
    QString m_tabela, m_retorno;
    QList<shell::FiltroDaConsulta> m_filtros;
};

// How a grid row is painted: its background and text colours (invalid: the
// grid's own) and, when set, whether its text is bold.
struct CoresDaLinha
{
    QColor fundo, texto;
    std::optional<bool> negrito;
};

// Paints every cell of the grid it is given by the rule for its row and
// whether that row is the selected one.
class PintorDeLinhas final : public QStyledItemDelegate
{
public:
    using Regra = std::function<CoresDaLinha(int linha, bool selecionada)>;
    PintorDeLinhas(QAbstractItemView *grade, Regra regra);

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    Regra m_regra;
};

// The separation screen's lists: rows white and light grey in turn, the
// selected one dark grey with white text and never bold.
CoresDaLinha LinhaSombreada(int linha, bool selecionada);

} // namespace vx::sales
