#pragma once

#include "core/shell/ConfiguracaoFiscal.h"
#include "core/util/QtForward.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
struct BoletosDaNota;
struct PedidoDeConsulta;
}

namespace vx::nfe {

class PainelDaContingencia;
class PainelDeAcao;
struct ResultadoDoEnvio;
class TSaidaDANFe;
class TVIVoNFe;

// The outgoing-invoice screen: recipient, operation, items with their
// taxes, discounts and totals. It holds the rules of the invoice and turns
// its controls' events into calls on them; the header and the items are
// shown through their models. One instance at a time: the menu entry stays
// disabled while it is open.
class TF_Nfs final : public QWidget
{
public:
    TF_Nfs(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_Nfs() override;

    // The menu item the screen switches off while it is open.
    static QString ItemDoMenu() { return QStringLiteral("EmissodeNotaFiscalEletrnicaNFe1"); }
    // "Você não poderá emitir Nota Fiscal Grande para consumidor final!!!"
    static QString MensagemConsumidorFinal();

    RegrasDaNota &regras() { return m_regras; }
    CabecalhoDaNotaModel &cabecalho() { return *m_cabecalho; }
    ItensDaNotaModel &itens() { return *m_itens; }

    // Handlers, named as the screen binds them.
    void FormShow();
    // The screen in the state of a new, empty invoice of the logged company.
    void PrepararNovaNota();
    void IniciarNovaNota() { PrepararNovaNota(); }
    // The observation memo holds at most 8 lines.
    void memObsNotaKeyPress();
    // The status text of a code, after telling the code ("Erro: " + code).
    QString fncRetornoMotivoNfe(int codigo);
    // Reads the fiscal keys into `Fiscal` and writes the screen's copy of
    // them into the terminal's settings file (no password in it), with the
    // e-mail message memo. A value that cannot be written raises vx::Error;
    // the memo is kept all the same.
    void GravarConfiguracao();
    // The fields read by GravarConfiguracao into the screen's own
    // component; a setting that cannot be applied is shown, unless the
    // copy already told it (`jaDito`, the message shown).
    void LerConfiguracao(const QString &jaDito = {});
    // The e-mail message memo kept in the terminal's settings file: written
    // at each new invoice and when the screen closes, read when it opens.
    void GravarMensagemDoEmail();
    void LerMensagemDoEmail();
    // Mails an authorised invoice: asks for the address (preset with the
    // customer's), then the XML and its DANFE in PDF go out. True when the
    // mail went; a failure is shown and the caller goes on (the invoice
    // stays authorised and stored). `tipo` and `chave` are not used.
    bool EnviarEmail(const QString &emailcli, const QString &decli, const QString &tipo, const QString &caminho,
                     const QString &chave, const QString &nota);
    TVIVoNFe &VIVoNFe1() { return *m_vivo; }
    // The authority's trusted CA file beyond the system's (a setting of the installation).
    QString arquivoCA;
    shell::ConfiguracaoFiscal::Campos Fiscal;
    void DBEdit4Exit();
    void DBEdit7Exit();
    // Leaving "CFOP": the operation, its observations, its refusals, a
    // transfer's items ("TF_NfsTransf" of the registry) and prices at cost.
    void DBEdit1Exit();
    void DBEdit22Exit();
    void DBEditDescontoExit(TributoDescontado t, bool percentual);
    void DBEdit15Exit();
    void DBEdit12Exit();
    void DBEdit30Enter();
    void DBEdit30Exit();
    void chkabaterBcClick();
    void cbporExit();
    void DBComboBox2Change();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void Button1Click();
    void DBGrid1EditButtonClick();
    bool DBGrid1Enter();
    void dsitsDataChange();
    // "IBS/CBS": the items go to the classification service, off the screen's thread.
    void Panel8Click();
    // The import declaration of the current item, spread over the invoice's items.
    void btnDecImportClick();
    // F2 on the grid: the vehicle group of the current item.
    void AbrirDadosDoVeiculo();
    // F1 on the grid: the additional text of the current item.
    void AbrirTextoDoItem();
    // Customer ("F3") and carrier ("F4") lookups; the carrier's data shown.
    void SpeedButton2Click();
    void SpeedButton3Click();
    // "F2" beside the operation (or F2 in it): the operation register's
    // lookup; the chosen code goes into the field, left by the user later.
    void SpeedButton4Click();
    // The items panel's button: the transfer items form, modal.
    void SpeedButton11Click();
    void mostrarTransportadora();
    // The manufacturing order: checked in its register when left, looked up with "?".
    void DBEdit2Exit();
    void SpeedButton5Click();
    void cbParcelamentoExit();
    // The payment conditions and the banks that issue boletos, read again
    // (at the opening and at each drop-down), keeping the entry chosen.
    void lerParcelamentos();
    void lerPortadores();
    void cbempcadEnter();
    void cbfinalidadeChange();
    // "Previsão das Parcelas da Nota": the receipt form with this invoice's values.
    void SpeedButton9Click();
    // "Concluir": the checks, then the recording in one transaction; the
    // due dates, and the screen ready for the next invoice with "nf" and
    // the number (or the order) in the order field. True when recorded.
    bool btnConcluirClick();
    // The order typed into "Pedido" builds the invoice, or says why not.
    // "NF" + a number (any letter case) reopens that issued invoice.
    void Edit1Exit();
    // "F5 - Pedidos": the separated orders, one of them into "Pedido".
    void SpeedButton12Click();
    // The stored invoice of that number (and order) back on the screen, ready to be sent.
    // `consultada`: opened from the order's list of invoices, so that the
    // customer's reload leaves the operation and the items' CSTs alone.
    void procurarNota(const QString &nota, const QString &pedido, bool consultada = false);
    // "Consultar" (or Enter in the list): the invoice chosen in `cbnota`.
    void btnconsultarClick();
    // The order's invoices listed, the order field closed, the list focused.
    void mostrarNotasDoPedido(const QStringList &notas);
    // "Novo".
    void BitBtn1Click();
    // "Enviar Nota Para Sefaz ": the reopened invoice billed again when its
    // condition changed, its declarations stored, its document filled on
    // the screen, then signed, validated and sent off the screen's thread;
    // authorised, it is stored by its key, printed, written as PDF and
    // mailed; when the authority cannot be reached it is issued in the
    // contingency form of the settings and waits for a later send.
    void btnenvClick();
    // "Importar Itens da Nota": every item of a stored model-55 invoice with its taxes.
    void SpeedButton10Click();
    // "++": the basic columns of the stored item rows of a number.
    void SpeedButton8Click();
    // The gross weight and the volumes from the items.
    void SpeedButton1Click();
    void SpeedButton55Click();
    bool enviando() const { return m_enviando; }
    // "Referenciar ID": the referenced invoice and the supplier's regime shown.
    void chkrefereciarIDClick();
    // The authority's service status, off the screen's thread; only a failure is shown.
    void ConsultarStatusDoServico();
    // The DANFE of the authorised or contingency file: printed with its
    // preview when `imprimir` and, with `comPdf`, written as PDF into
    // `pastaPdf`. The PDF's path.
    QString ImprimirDanfe(const QString &arquivoXml, bool comPdf, const QString &pastaPdf, bool imprimir = true);
    // Where the DANFE jobs go (the preview and spooler when unset).
    TSaidaDANFe *saidaDoDanfe = nullptr;

    DeclaracoesDaNota MemTabDI;
    TT_DI T_DI;
    bool classificando() const { return m_classificando; }

    // Controls, by the names the screen gives them.
    QLineEdit *DBEdit2, *DBEdit8, *DBEdit9, *DBEdit11, *DBEdit13, *DBEdit14, *edtXCampo, *edtXTexto, *edtNFRef;
    QComboBox *cbParcelamento, *cbfinalidade, *cbtiponfe;
    QCheckBox *chkFornDoSimples;
    QWidget *pnlFisco;
    QPushButton *SpeedButton2, *SpeedButton3, *SpeedButton5, *SpeedButton9, *btnConcluir, *BitBtn1, *SpeedButton12,
        *btnenv, *SpeedButton13, *SpeedButton10, *SpeedButton8, *SpeedButton1, *SpeedButton55, *SpeedButton4,
        *SpeedButton11, *DBGrid1EditButton;
    QCheckBox *CheckBox2, *chkrefereciarID, *CheckBox4;
    // "Itens de Entrada da Troca"; the settlement items of the customer.
    QCheckBox *CheckBox1, *CheckBox5;
    QLineEdit *Edit1, *DBEdit1, *DBEdit4, *DBEdit7, *DBEdit12, *DBEdit15, *DBEdit22, *DBEdit31, *DBEdit32, *DBEdit33, *DBEdit34,
        *DBEdit35, *DBEdit36, *DBEdit21, *DBEdit23, *DBEdit24, *DBEdit25, *DBEdit26, *DBEdit27, *DBEdit30, *DBEdit17,
        *edtTotalIBS, *edtTotalCBS, *edtBcIbcCbs;
    // Emission and exit dates, exit time, plate, insurance, other expenses,
    // volumes, species, brand and the PIS/COFINS discount shown.
    QLineEdit *DBEdit3, *DBEdit5, *DBEdit6, *DBEdit37, *DBEdit18, *DBEdit19, *DBEdit20, *DBEdit16, *DBEdit38,
        *DBEdit10;
    QLabel *lb_cfop, *stcli, *stcgc, *stie, *stUF, *stend, *stcid, *stbai, *status, *lbtotalped;
    QLabel *Label13 = nullptr; // "Empresa do Pedido:", green while the payment type's bank stands in
    // The NF-e issued in contingency that still wait, and the queue that sends them.
    PainelDaContingencia *pnlContingencia = nullptr;
    QComboBox *DBComboBox2, *cbempcad, *cbpor;
    // The order's recorded invoices not yet sent, shown when an order that
    // has them is typed, to be opened from here.
    QComboBox *cbnota;
    QLabel *Label51;
    QPushButton *btnconsultar;
    QCheckBox *chkabaterBc, *cbipi;
    QPushButton *SpeedButton6, *SpeedButton7, *Button1, *BitBtn3, *btnDecImport;
    PainelDeAcao *Panel8; // "IBS/CBS"
    QTableView *DBGrid1;
    QPlainTextEdit *Memo2, *memObsNota;
    QPlainTextEdit *mmEmailMsg; // "Mensagem do e-mail"
    QString cdufemit, cdmunemit;
    int cdpor = 0;
    // Whether the computer reaches the internet (the classification asks first).
    std::function<bool()> temInternet;
    QString portador;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void mostrarCabecalho();
    // A grid cell still being typed closes without putting its value down.
    void descartarCelulaEmEdicao();
    // The lookup's choice into the field, then the field's exit handler; the focus back to the field.
    void consultarPara(const shell::PedidoDeConsulta &pedido, QLineEdit *campo, void (TF_Nfs::*saida)());
    void depoisDasRegras();
    QLineEdit *editDoCabecalho(const char *nome, int coluna, bool somenteLeitura = false);

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<CadastrosDaNota> m_cadastros;
    // Shared with a send still running on its worker when the screen closes.
    std::shared_ptr<TVIVoNFe> m_vivo;
    RegrasDaNota m_regras;
    // The order "Pedido" last loaded or refused: leaving the field again
    // with nothing typed since (Enter, then Tab) neither reloads it over
    // the user's changes nor repeats its refusal.
    QString m_pedidoTratado;
    CabecalhoDaNotaModel *m_cabecalho;
    ItensDaNotaModel *m_itens;
    QDataWidgetMapper *m_mapa;
    bool m_classificando = false;
    bool m_descartandoCelula = false;
    // The F9 button took the keys from a cell whose typed value was refused.
    bool m_f9DeValorRecusado = false;
    // The items sent to the IBS/CBS classification and its answer applied;
    // `avisar` shows a refusal or a failure of the service.
    void classificarItens(bool avisar);
    bool m_enviando = false;
    bool m_emailFalhou = false;
    void concluirEnvio(const ResultadoDoEnvio &resultado, const QString &falha, const QString &numero);
    void abrirBoletos(const shell::BoletosDaNota &boletos);
    void terminarEnvio();
    // A send that stopped before the document left: the invoice stays to be sent again.
    void manterANota();
    // Shows what waits in contingency and starts the queue once something does.
    void verificarContingencia();
    // "Parcelamento" shows the invoice's payment condition.
    void selecionarParcelamento();
    // The number an import asks for; 0 when cancelled or not a number.
    qint64 pedirNumero(const QString &titulo);
    QMetaObject::Connection m_seletorAberto;
    QMetaObject::Connection m_focoForaDaGrade;
};

} // namespace vx::nfe
