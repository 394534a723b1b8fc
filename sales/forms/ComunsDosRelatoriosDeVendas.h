#pragma once

// What the sales-order report screens share. Internal to sales/forms.

#include "core/dm/ModeloPaginado.h"
#include "core/report/RelatorioNaHome.h"
#include "core/util/QtForward.h"
#include "sales/cash/ListasDasVendas.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

namespace vx {
class Session;
}

namespace vx::report {
struct Document;
}

namespace vx::shell {
class IContextoDoMenu;
struct BoletosDaNota;
}

namespace vx::sales::telas {

// A control of the screen, named for the tests and the theme.
template <typename W, typename... A>
W *Nomeado(QWidget *dono, const char *nome, A &&...a)
{
    auto *w = new W(std::forward<A>(a)..., dono);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
// The screen named, titled and on the theme's background; its main column.
QVBoxLayout *PrepararTela(QDialog *tela, shell::IContextoDoMenu &contexto, const QString &nome, const QString &titulo);
// A push button that Enter in a field does not press.
QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto);

// Runs a report's query on a worker, on a connection of its own made from
// `conexao`, under the progress window with "Cancelar". False when it was
// cancelled or failed (the failure told): the screen then keeps what it
// showed.
bool ConsultarComProgresso(QWidget *dono, const TVendrixDbConnectionInfo &conexao, const QString &mensagem,
                           const std::function<void(Session &)> &consulta);
// A paged grid model reading on its own worker connection; its edit role
// gives each value typed for the spreadsheet export. Failures are told.
ModeloPaginado *ModeloDoRelatorio(shell::IContextoDoMenu &contexto, QList<ColunaDaGrade> colunas, QWidget *dono);
QTableView *GradeDoRelatorio(QWidget *dono, const char *nome, ModeloPaginado *modelo);
// Every row the model holds, ready for a column printout, with `extras`
// read beside the grid's columns.
QList<QVariantMap> LinhasDoModelo(const ModeloPaginado &m, const QStringList &extras = {});
// A blank entry, then the texts `ler` reads from the shop's connection, each
// with its code as data; the text shown before stays chosen. A failure is told.
void PreencherLista(QComboBox *lista, shell::IContextoDoMenu &contexto,
                    const std::function<QList<ItemDaLista>(const ListasDasVendas &)> &ler);
// The texts as items whose code is the text itself; the codes as items shown by their number.
QList<ItemDaLista> ItensDosTextos(const QStringList &textos);
QList<ItemDaLista> ItensDosCodigos(const QList<int> &codigos);
// The companies of t_emp with a name, by code, after a blank entry; the code as data.
void PreencherEmpresas(QComboBox *lista, shell::IContextoDoMenu &contexto);
// The salespeople with a name, "007 ANA", by name, after a blank entry; the code as data.
void PreencherVendedores(QComboBox *lista, shell::IContextoDoMenu &contexto, const QString &separador = QStringLiteral(" "));
// The boleto screen of the registry ("TF_Boletos") over these titles,
// modal; told when that screen is not installed, its failure shown.
void AbrirBoletos(shell::IContextoDoMenu &contexto, QWidget *dono, const shell::BoletosDaNota &boletos);
// Prints at once on the terminal's default printer, with no dialog; a
// missing printer or a failed print is told. What a report that is not
// previewed does (the screens let tests take its place).
using ImpressaoDireta = std::function<void(const report::Document &documento)>;
ImpressaoDireta ImpressoraPadrao();
// A window's caption: the main form's information text (the system's name
// and " 1.0 ::: ") followed by the window's own title.
QString CaptionComInformacao(const shell::IContextoDoMenu &contexto, const QString &titulo);
// "Relatorio.pdf" in the Vendrix home, handed to the desktop's viewer.
using report::AbrirRelatorioNaHome;
// One A4 landscape page with the picture filling it: a chart on paper.
report::Document PaginaDoGrafico(const QImage &grafico, const QString &titulo);
// The grid's editable cells are typed over as text: the editor starts from
// the text shown and hands back what was typed, when it differs. A column
// of `larguras` (column → characters) takes no more than its field holds.
void EditarComoTexto(QAbstractItemView *grade, const QHash<int, int> &larguras = {});
// A question with a typed answer; nullopt when cancelled.
std::optional<QString> PerguntarTexto(QWidget *dono, const QString &titulo, const QString &rotulo);

} // namespace vx::sales::telas
