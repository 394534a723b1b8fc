#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"
#include "fiscal/nfse/emissao/ConclusaoDaNotaDeServico.h"
#include "fiscal/nfse/emissao/TotaisDaNotaDeServico.h"

#include <QWidget>

namespace vx::dfe {
class TDFeSSL;
}

#include <memory>
#include <optional>
#include <vector>

class QStandardItemModel;

namespace vx::shell {
class IContextoDoMenu;
struct BoletosDaNota;
}

namespace vx::nfse {

class TVIVoNFSeX;
class TVIVoNFSeXDANFSeRL;
struct ResultadoDoEnvio;
struct EmpresaDaNFSe;

// "Emissão de Nota Fiscal de Serviços Eletrônica": the back office types a
// service invoice or takes a sale's services, adjusts lines and discounts
// and concludes it into the database with its number. The rules live in
// fiscal/nfse/emissao; this screen turns fields and keys into calls on them.
class Tf_nfserv : public QWidget
{
public:
    explicit Tf_nfserv(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_nfserv() override;

    void FormShow();
    void Edit1Exit();
    void DBEdit4Exit();
    // Leaving a header discount's amount gives its percentage of the services
    // total, leaving the percentage gives the amount; then the totals.
    void DescontoExit();
    void btnConcluirClick();
    void btnconsultarClick();
    // Leaving the invoice selector consults the invoice typed or chosen there.
    void cbnotaExit();
    void SpeedButton7Click();
    // "+": a service of the product register added as a new line.
    void SpeedButton6Click();
    void AtualizarTotaisNFSe();
    void btnenvClick();
    // F3 in the customer field or its button: the customer lookup.
    void SpeedButton2Click();
    // F1 on the line grid: the current line's additional text.
    void AbrirTextoDoItem();
    // Entering the company selector lists the register's companies.
    void cbempcadEnter();
    // Leaving the O.S. field checks the production order typed; "?" looks one up.
    void DBEdit2Exit();
    void SpeedButton5Click();
    // The price column's button: every line's price less the percentage typed.
    void DBGrid1EditButtonClick();
    // F2 on the invoice total: a total typed by hand, kept until the field is left.
    void DBEdit23KeyUp();
    // "Previsão das Parcelas da Nota": the receipt of this invoice's total.
    void SpeedButton9Click();
    // The component the screen sends with (tests point it at a stand-in).
    TVIVoNFSeX &Componente() { return *m_nfse; }
    // The signing and transport stack the component sends with.
    dfe::TDFeSSL &SSL() { return *m_ssl; }
    // The DANFSe printer an issued invoice prints with (tests give it an output).
    TVIVoNFSeXDANFSeRL &Impressao() { return *m_danfse; }
    // The DANFSe PDF of the last issued invoice, empty before one.
    const QString &UltimoPdf() const { return m_ultimoPdf; }

    const CabecalhoDaNotaDeServico &cabecalho() const { return m_cab; }
    const std::vector<ItemDaNotaDeServico> &itens() const { return m_itens; }
    // Where the sale's services are delivered, read with its customer.
    const EnderecoDeEntrega &entrega() const { return m_entrega; }
    // The customer's SUFRAMA registration when it is of another state.
    const QString &suframa() const { return m_suframa; }

    QTabWidget *paginas = nullptr;
    QLineEdit *Edit1 = nullptr, *DBEdit4 = nullptr, *DBEdit32 = nullptr, *DBEdit33 = nullptr, *DBEdit36 = nullptr,
              *DBEdit1 = nullptr, *DBEdit35 = nullptr, *DBEdit7 = nullptr, *DBEdit28 = nullptr, *DBEdit29 = nullptr;
    QLineEdit *DBEdit21 = nullptr, *DBEdit23 = nullptr, *DBEdit24 = nullptr, *DBEdit25 = nullptr, *DBEdit30 = nullptr,
              *DBEdit8 = nullptr, *edIDNota = nullptr, *edNroProtocolo = nullptr, *edNroRecibo = nullptr;
    // Issue date, exit date and exit time ("Emissão", "Saída", "Hora"); IR,
    // INSS and CSLL totals.
    QLineEdit *DBEdit3 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr,
              *DBEdit11 = nullptr;
    QLabel *stcli = nullptr, *stcgc = nullptr, *stie = nullptr, *stend = nullptr, *stbai = nullptr, *stcid = nullptr,
           *stUF = nullptr, *lbtotalped = nullptr;
    // The bearer of the order's titles ("Portador: " and the bank).
    QLabel *Label15 = nullptr;
    // "Nota Fiscal": the caption of the invoice selector.
    QLabel *Label51 = nullptr;
    QComboBox *cbnota = nullptr, *CBNatOp = nullptr, *DBLookupComboBox2 = nullptr, *cbtiponfe = nullptr,
              *cbfinalidade = nullptr, *cbpor = nullptr, *cbempcad = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *btnenv = nullptr;
    QPushButton *SpeedButton2 = nullptr, *SpeedButton5 = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    QPushButton *SpeedButton6 = nullptr, *SpeedButton9 = nullptr, *DBGrid1EditButton = nullptr;
    QPushButton *btnconsultar = nullptr, *SpeedButton7 = nullptr, *BitBtn1 = nullptr, *btnConcluir = nullptr,
                *BitBtn3 = nullptr;
    // The answers page: the report of the last send and its messages.
    QTabWidget *pgRespostas = nullptr;
    QPlainTextEdit *memoLog = nullptr, *memoXmlEnvio = nullptr, *memoXmlRetorno = nullptr, *memoXmlNotas = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montar();
    void mostrarItens();
    void mostrarTotais();
    void mostrarDatas();
    void mostrarCliente(const ClienteDaNota &c);
    // What taking customer `c` does to the invoice: notices, delivery
    // address, SUFRAMA, nature of the operation and the lines posted again.
    void tomarCliente(const ClienteDaNota &c);
    void itemEditado(int linha, int coluna, const QString &texto);
    AliquotasDaNotaDeServico aliquotas() const;
    bool retemIss() const;
    int empresa() const;
    Session &sessao();
    void registrar(const QString &linha);
    EmpresaDaNFSe empresaDaNota();
    QString ibgeDaEmpresa();

    shell::IContextoDoMenu &m_contexto;
    CabecalhoDaNotaDeServico m_cab;
    std::vector<ItemDaNotaDeServico> m_itens;
    std::optional<PedidoDaNota> m_pedido;
    std::optional<ClienteDaNota> m_cliente;
    EnderecoDeEntrega m_entrega;
    QString m_suframa;
    QStandardItemModel *m_modelo = nullptr;
    bool m_preenchendo = false;
    int m_notaMostrada = 0; // number of the stored invoice shown, 0 for a new one
    std::unique_ptr<dfe::TDFeSSL> m_ssl;
    std::unique_ptr<TVIVoNFSeX> m_nfse;
    std::unique_ptr<TVIVoNFSeXDANFSeRL> m_danfse;
    QString m_ultimoPdf;
    void imprimir(const ResultadoDoEnvio &r);
};

} // namespace vx::nfse
