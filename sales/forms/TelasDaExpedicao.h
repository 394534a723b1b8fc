#pragma once

#include "core/entities/TT_VEICULOS.h"
#include "core/util/QtForward.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/DialogosDaEntrega.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/orders/expedition/ItensDaVenda.h"
#include "sales/orders/expedition/RotasEZonas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::sales {

// Registers the expedition's screens the main menu opens by class name.
void setupExpedicaoScreens(shell::RegistroDeTelas &registry);

// "Venda Nº": the sale items viewer over the order's lines that are not raw
// material, showing the quantity the caller asks; the cost column and the
// line's costs, taxes and real profit only for administrators. F1 shows the
// line's description texts, F2 the order's purchase order or vehicle, F6
// the formulation of a formulated line; all read-only.
class Tf_itensVen final : public QDialog
{
    Q_OBJECT
public:
    Tf_itensVen(shell::IContextoDoMenu &contexto, const expedicao::ChaveDoPedido &pedido,
                expedicao::QuantidadeDoItem quantidade, int nrrom = 0, int emprom = 0, QWidget *dono = nullptr);
    QTableWidget *DBGrid1;
    QLabel *lbqtdeItem; // "n Itens"
    QLabel *lbobs;      // the observation of the row under the cursor
    // The current line's values under "- Custo Op.", "- Trib. Federais",
    // "- Icms", "- PisCofins", "Lucro Real" and "+ Crédito ICMS".
    QLabel *lbCustOp, *lbTribFed, *lbIcms, *lbPisCofins, *lbLucroReal, *lbCredIcms;
    QWidget *PainelDosCustos; // their captions and values
    QLabel *lbFormula;        // "F6 - Fórmula", for a formulated line

    void DescricaoDaLinha(); // F1
    void VeiculoDoPedido();  // F2
    void FormulaDaLinha();   // F6

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void linhaMudou(int linha);
    const expedicao::ItemDaVenda *itemAtual() const;

    shell::IContextoDoMenu &m_contexto;
    expedicao::ChaveDoPedido m_pedido;
    QList<expedicao::ItemDaVenda> m_itens;
};

// "Itens (F5)": the exchange items of an exchange, the order's lines of
// any other order, modal.
void MostrarItensDoPedido(shell::IContextoDoMenu &contexto, const expedicao::ChaveDoPedido &p, bool troca,
                          QWidget *dono);

// "Endereço de Entrega": the order's own delivery address, opened with it
// or with the customer's delivery address.
class TFtrocaendent final : public QDialog
{
    Q_OBJECT
public:
    TFtrocaendent(shell::IContextoDoMenu &contexto, expedicao::ChaveDoPedido pedido, int codcli, int empcli,
                  QWidget *dono = nullptr);
    // Opened by its class name: the order, its company, the customer and the
    // customer's company come as the texts of the properties "pedido",
    // "emp", "codcli" and "empcli" before it is shown; the address the caller
    // filled in stays, an empty form gets the order's or the customer's.
    TFtrocaendent(shell::IContextoDoMenu &contexto, QWidget *dono);
    void Button2Click(); // "&Salvar"

    QLineEdit *ed_ende, *ed_complem, *ed_bairro, *ed_cep, *ed_cidade, *ed_uf, *ed_ref;
    QPushButton *Button1, *Button2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montar();
    void preencher(const expedicao::EnderecoDeEntrega &e);

    shell::IContextoDoMenu &m_contexto;
    expedicao::ChaveDoPedido m_pedido;
    int m_codcli = 0, m_empcli = 0;
    bool m_pelasPropriedades = false;
};

// "Itens da Troca Nº": the goods of an exchange and its balance.
class TF_ItsTroca final : public QDialog
{
    Q_OBJECT
public:
    TF_ItsTroca(shell::IContextoDoMenu &contexto, qint64 doc, int empven, QWidget *dono = nullptr);
    QTableWidget *grade;
    QLabel *lbEntrada, *lbSaida, *lbTotal;
};

// "Previsão de Entrega" of one day.
class TF_PrevEntrega final : public QDialog
{
    Q_OBJECT
public:
    TF_PrevEntrega(shell::IContextoDoMenu &contexto, const QDate &dia, QWidget *dono = nullptr);
    QTableWidget *grade;
    QLabel *lbPeso, *lbBairros;
};

// "Status da Entrega do Pedido": the loads of an order.
class TF_StatusEntrega final : public QDialog
{
    Q_OBJECT
public:
    TF_StatusEntrega(shell::IContextoDoMenu &contexto, const expedicao::ChaveDoPedido &p, const QString &nota,
                     QWidget *dono = nullptr);
    QTableWidget *grade;
    QLabel *lbNota;
};

// "Montar Carga Rápida": the goods and orders of a driver's day; orders may
// be dropped; "Confirmar" stores the load and prints its loading list.
// Whichever way it closes, `pedidos()` holds the orders still listed.
class TF_MontaCarga final : public QDialog
{
    Q_OBJECT
public:
    TF_MontaCarga(shell::IContextoDoMenu &contexto, expedicao::PessoaDaEquipe motorista,
                  expedicao::CargaDoMotorista carga, QWidget *dono = nullptr);
    void Confirmar();      // "Confirmar"
    void RemoverPedido();  // the remove button
    void ItensDoPedido();  // "F5 -Itens": the current order's lines, or its exchange
    QList<expedicao::ChaveDoPedido> pedidos() const;
    int romaneio() const { return m_romaneio; }

    QLabel *lbMotorista, *lbSoma, *lbPedidos;
    QFrame *pnTitulo; // "Montar Carga Rápida" in the theme's secondary colour
    QLabel *lbPeso, *lbItensDoPedido; // "Peso:" and "Itens:" of the current order
    QTableWidget *gradeItens, *gradePedidos;
    QPushButton *btConfirmar, *btCancelar, *btRemover, *btItensDoPedido;

protected:
    void reject() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override; // F5 in the orders

private:
    void mostrar();
    void mostrarPedidoAtual();

    shell::IContextoDoMenu &m_contexto;
    expedicao::PessoaDaEquipe m_motorista;
    expedicao::CargaDoMotorista m_carga;
    int m_romaneio = 0;
};

// "Referências do Pedido / Ordem de Serviço": the vehicle and purchase-order
// references of a document. Over a recorded document (number, company and
// kind, "V" an order, "O" a proposal) the list is only shown and
// "E&xcluir Referência" does nothing; over the list of the order being
// typed, it takes the current row out of that list.
class TF_VeiculosOS final : public QDialog
{
    Q_OBJECT
public:
    TF_VeiculosOS(shell::IContextoDoMenu &contexto, const expedicao::ChaveDoPedido &doc, QWidget *dono = nullptr,
                  const QString &td = QStringLiteral("V"));
    TF_VeiculosOS(shell::IContextoDoMenu &contexto, QList<TT_VEICULOS> &doPedido, QWidget *dono = nullptr);
    // The references of another kind of document (`td` "O": a quote) under its own caption.
    TF_VeiculosOS(shell::IContextoDoMenu &contexto, const expedicao::ChaveDoPedido &doc, const QString &td,
                  const QString &titulo, QWidget *dono = nullptr);
    void SpeedButton1Click(); // "E&xcluir Referência"
    const QList<TT_VEICULOS> &referencias() const { return m_lista ? *m_lista : m_lidas; }

    QTableWidget *DBGrid1;
    QPushButton *SpeedButton1, *SpeedButton2;

private:
    void montar(shell::IContextoDoMenu &contexto);
    void mostrar();

    QList<TT_VEICULOS> m_lidas;
    QList<TT_VEICULOS> *m_lista = nullptr;
};

// "Cadastro de Conferentes e Motoristas".
class TF_CadConferente final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadConferente(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadConferente() override;
    void Novo();         // "Novo" and showing
    void DBEdit1Exit();  // leaving "Código"
    void BitBtn2Click(); // "Salvar"
    void BitBtn3Click(); // "Excluir"

    QLineEdit *edCodigo, *edEmpresa, *edNome, *edHabilitacao, *edCategoria, *edVencto, *edCelular, *edTipo, *edSenha;
    QCheckBox *chkAtivo;
    QPushButton *btNovo, *btSalvar, *btExcluir, *btFechar;

private:
    shell::IContextoDoMenu &m_contexto;
    expedicao::MembroDaEquipe m_membro;
};

// "Cadastro de Frotas de Carros".
class TF_CadFrotas final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadFrotas(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadFrotas() override;
    void Novo();
    void DBEdit1Exit();  // leaving "Placa"
    void BitBtn2Click(); // "Salvar"
    void BitBtn3Click(); // "Excluir"

    QLineEdit *edPlaca, *edDescricao, *edAno, *edValor, *edCapacidade, *edKm, *edCor, *edConta, *edKmLitro, *edCategoria;
    QLabel *lbConta;
    QPushButton *btNovo, *btSalvar, *btExcluir, *btFechar;

private:
    shell::IContextoDoMenu &m_contexto;
    bool m_carregado = false;
};

// "Cadastro de Rotas" and "Cadastro de Zona".
class Tf_rota final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_rota(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void Novo();
    void Carregar(int codRota);
    void BitBtn2Click(); // "&Salvar"
    void BitBtn3Click(); // "&Excluir"

    QLineEdit *DBEdit1;
    QPushButton *SpeedButton1, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;

private:
    shell::IContextoDoMenu &m_contexto;
    expedicao::Rota m_rota;
};

class Tf_zona final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_zona(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void Novo();
    void Carregar(int codZona);
    void BitBtn2Click();
    void BitBtn3Click();

    QLineEdit *DBEdit1;
    QComboBox *DBLookupComboBox1;
    QPushButton *SpeedButton1, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;

private:
    shell::IContextoDoMenu &m_contexto;
    expedicao::Zona m_zona;
};

} // namespace vx::sales
