#pragma once

// What the stock screens share of their fields and grids. Internal to
// stock/forms.

#include "core/ui/FormHelpers.h"
#include "core/util/Currency.h"
#include "core/util/DialogService.h"
#include "core/util/QtForward.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <optional>

namespace vx {
class Session;
}

namespace vx::shell {
class IContextoDoMenu;
struct PedidoDeConsulta;
}

namespace vx::stock {

struct AmbienteDoRecebimento;

// Who receives and where as the logged session tells it: the user, the
// logged company (also the one of the register), the cities of the head
// office and of the logged company, this terminal and the menu's clock.
AmbienteDoRecebimento AmbienteDaSessao(shell::IContextoDoMenu &contexto);

// A read-only grid of whole rows, one selected at a time, the column
// `esticada` taking the spare width (-1: the last one).
QTableWidget *GradeDoEstoque(QWidget *dono, const char *nome, const QStringList &titulos, int esticada = -1);

// A grid of results only read and picked by whole rows, without row numbers.
QTableWidget *GradeDeLeitura(QWidget *dono, const char *nome, const QStringList &titulos);

// A filter field after its label on a bar: named `nome`, with the
// "dd/mm/aaaa" mask when `data`, its keys seen first by `filtro`.
QLineEdit *CampoDoFiltro(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &rotulo, bool data,
                         QObject *filtro);

// A push button at the end of a button bar, named `nome`, not a default
// button (Enter belongs to the fields).
QPushButton *BotaoNaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto);

// `lista` holds the code of every company, in order, and nothing else.
void CodigosDasEmpresas(Session &session, QComboBox *lista);

// A read-only grid over a model, whole rows selected one at a time.
QTableView *GradeDeConsulta(QWidget *dono, const char *nome);

// Both ends of a period ("dd/mm/aaaa" fields) show today.
void PeriodoDeHoje(const shell::IContextoDoMenu &contexto, QLineEdit *inicio, QLineEdit *fim);

// `evento` is the focus leaving the field for another control: its own
// list opening, or a window opened over it or elsewhere, is no leaving.
bool SaiuDoCampo(const QEvent *evento);

// The theme's background colour on a screen (none when the theme has none).
void FundoDoTema(QWidget *tela, const shell::IContextoDoMenu &contexto);
// The theme's second colour behind a title panel (none when it has none).
void FundoSecundarioDoTema(QWidget *painel, const shell::IContextoDoMenu &contexto);
// What is typed into the field is kept in upper case.
void MaiusculasAoDigitar(QLineEdit *campo);
// For a screen's destructor. A screen freed while it is shown hides during
// its own destruction, and its focused field then signals that it was left:
// by that time the screen's members are gone, so whatever the screen does
// on leaving a field (a load, a lookup, a message) would run on freed
// memory. The fields stop talking to the screen before it goes.
void DesligarCamposAoDestruir(QWidget *tela);

// A widget of the form, named for the tests and the theme.
template <typename W>
W *Nomeado(QWidget *dono, const char *nome)
{
    auto *w = new W(dono);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// "-" of an item list: the row `atual` leaves `lista` and `mostrar(linha)`
// shows the list again on the row that took its place (or the last one);
// an empty list says so.
template <typename Linha, typename Mostrar>
void RemoverDaLista(QList<Linha> &lista, int atual, Mostrar &&mostrar)
{
    if (lista.isEmpty()) {
        MensagemOK(QStringLiteral("Nenhum registro encontrado!"));
        return;
    }
    if (atual >= 0 && atual < lista.size()) {
        lista.removeAt(atual);
        mostrar(std::min(atual, int(lista.size()) - 1));
    }
}

namespace consulta {
struct RelatorioEmColunas;
}
// Writes the report to a file of its own in the Vendrix home, named after
// its title and the moment it was made, and opens it; a failure is told to
// the user.
void AbrirRelatorioEmPdf(const consulta::RelatorioEmColunas &dados);
// Writes the report to "Relatorio.pdf" in the Vendrix home, in place of the
// one an earlier print left there, and opens it; a failure is told to the
// user.
void AbrirRelatorioPdfDaHome(const consulta::RelatorioEmColunas &dados);
// Shows the report in the program's preview ("Relatório..."); a failure is
// told to the user.
void VisualizarRelatorio(shell::IContextoDoMenu &contexto, const consulta::RelatorioEmColunas &dados);

// A number typed the Brazilian way ("1.250,5"); an empty text is 0; none
// when it is no number.
std::optional<Currency> NumeroDigitado(const QString &texto);

// The generic lookup: the chosen value written into `campo`, which takes
// the focus; false when nothing was chosen (a failure is told).
bool EscolherNaConsulta(shell::IContextoDoMenu &contexto, const shell::PedidoDeConsulta &pedido, QLineEdit *campo);
// The supplier lookup of the purchasing screens: name, trade name, CNPJ,
// city, state and code, returning the code.
shell::PedidoDeConsulta ConsultaDeFornecedores();
// The lookup of a register by its description: the description and the
// code shown ("Descrição", "Código"), the code returned.
shell::PedidoDeConsulta ConsultaPorDescricao(const QString &tabela, const QString &descricao, const QString &codigo);

// "Processando..." shown over `dono` while the work of its scope runs.
class JanelaDeProcessamento
{
public:
    explicit JanelaDeProcessamento(QWidget *dono);
    ~JanelaDeProcessamento();
    JanelaDeProcessamento(const JanelaDeProcessamento &) = delete;
    JanelaDeProcessamento &operator=(const JanelaDeProcessamento &) = delete;

private:
    QWidget *m_janela;
};

// A screen of another area opened by its registered name with the given
// properties, modal; a message when it is not available.
void AbrirTelaModal(shell::IContextoDoMenu &contexto, QWidget *dono, const QString &classe, const QString &titulo,
                    const QVariantMap &propriedades = {});
// "Vendas Mensais" of a product, modal, opened by its registered name.
void AbrirVendasMensais(shell::IContextoDoMenu &contexto, QWidget *dono, qint64 cditem, qint64 empitem,
                        const QString &deitem);

// "000 - apelido", as the company boxes show a company; the code is read
// back from the first three characters.
QString TextoDaEmpresa(qint64 cdemp, const QString &apelido);
// The same for the company the user is logged in.
QString TextoDaEmpresaLogada(const shell::IContextoDoMenu &contexto);
qint64 CodigoDoTexto(const QString &texto);

} // namespace vx::stock
