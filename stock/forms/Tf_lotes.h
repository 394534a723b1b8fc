#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/LotesDeCaixas.h"

#include <QDialog>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// The entry of one of the two box tabs ("Receber", "Enviar"): the fields of
// a box, its grid and totals.
struct AbaDeCaixas
{
    QWidget *pagina = nullptr;
    QLineEdit *produto = nullptr, *unidades = nullptr, *caixa = nullptr, *lote = nullptr, *preco = nullptr,
              *peso = nullptr;
    QLabel *descricao = nullptr, *pesoTotal = nullptr, *precoTotal = nullptr;
    QDateEdit *fabricacao = nullptr, *validade = nullptr;
    QPushButton *pesquisar = nullptr, *adicionar = nullptr, *excluir = nullptr, *cancelar = nullptr,
                *confirmar = nullptr;
    QTableWidget *grade = nullptr;
    QList<CaixaDoLote> caixas;
};

// "Controle de Lotes", a tab of the main window: boxes received and sent,
// and the consult of the received boxes.
class Tf_lotes : public QWidget
{
public:
    explicit Tf_lotes(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void AdicionarRecebida();
    void AdicionarEnvio();
    void Receber();
    void Enviar();
    void LerArquivo(const QString &arquivo);
    void ExecutarConsulta();
    void Baixar();
    const QList<CaixaRecebida> &Consulta() const { return m_consulta; }
    QString Arquivo() const { return m_arquivo; }

    QLabel *LbTitulo = nullptr, *lbtotalpeso = nullptr, *lbprecoTotal = nullptr, *lbcli = nullptr;
    QTabWidget *abas = nullptr;
    AbaDeCaixas receber, enviar;
    QPushButton *btnLerArquivo = nullptr, *btnSair = nullptr, *btnConfEmail = nullptr;
    QWidget *paginaConsultar = nullptr;
    QLineEdit *edtProdCons = nullptr, *Prodini = nullptr, *Prodfin = nullptr, *edtUnidConsIni = nullptr,
              *edtUnidConsFin = nullptr, *edtLoteCons = nullptr, *ValIni = nullptr, *ValFin = nullptr,
              *edtCxCons = nullptr, *edtPedido = nullptr, *edtCliente = nullptr, *ChegIni = nullptr,
              *ChegFin = nullptr, *edtini = nullptr, *edtfin = nullptr;
    QComboBox *cbStatus = nullptr;
    QPushButton *btnPesqProdCons = nullptr, *btnPesqCliente = nullptr, *btnConsultar = nullptr,
                *btnBaixar = nullptr, *btnPedidos = nullptr, *btnClientes = nullptr;
    QTableWidget *DBGrid2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // One message per earlier box that made a row a repeat, then the
    // closing message: the written rows stand either way.
    static void avisarConfirmacao(const ConfirmacaoDoLote &r);
    AbaDeCaixas montarAba(const QString &titulo, bool recebimento);
    bool produtoDigitado(AbaDeCaixas &aba);
    void lerProduto(const QString &codigo);
    void produtoNaoEncontrado(AbaDeCaixas &aba);
    // Leaving the consult's product or customer code: an unknown code is told
    // and keeps the focus.
    void produtoDaConsultaDigitado();
    void clienteDaConsultaDigitado();
    std::optional<CaixaDoLote> caixaDaAba(AbaDeCaixas &aba, bool envio);
    // The box joins the tab's list (unless `conferirRepetida` finds it
    // there already) and the fields wait for the next one.
    void acrescentar(AbaDeCaixas &aba, const CaixaDoLote &caixa, bool conferirRepetida);
    void mostrar(AbaDeCaixas &aba);
    void excluir(AbaDeCaixas &aba);
    void limparCampos();
    void cancelar(AbaDeCaixas &aba);
    bool confirmarUsuario();
    void mostrarConsulta();
    void linhaDaConsulta();
    void abaMudou(int indice);
    ContextoDoLote contextoDoLote() const;

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    ClienteProprio m_proprio;
    qint64 m_produtoAtual = 0;
    QString m_descricaoAtual;
    Currency m_custoAtual;
    QList<CaixaRecebida> m_consulta;
    QString m_arquivo;
};

// "Lista de Pedidos do …" / "Lista de Clientes do …": who took the boxes
// of a lot, in a modal list.
class ListaDoLote : public QDialog
{
public:
    QLabel *lbTitulo = nullptr;
    QTableWidget *grade = nullptr;

protected:
    ListaDoLote(shell::IContextoDoMenu &contexto, const char *nome, const QStringList &titulos, QWidget *parent);
    // Shows the rows under the title, modally.
    void mostrar(const QString &titulo, const QList<QStringList> &linhas);

    shell::IContextoDoMenu &m_contexto;
};

class TF_PedidosDoLote : public ListaDoLote
{
public:
    TF_PedidosDoLote(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    void execute(const QString &lote, const QString &deitem, qint64 cditem);
};

class TF_ClientesDoLote : public ListaDoLote
{
public:
    TF_ClientesDoLote(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    void execute(const QString &lote, const QString &deitem, qint64 cditem);
};

} // namespace vx::stock
