#pragma once

#include "core/entities/TT_NFS.h"
#include "core/util/QtForward.h"
#include "sales/reports/EnvioDasPendentes.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace vx {
class ModeloPaginado;
}
namespace vx::shell {
class IContextoDoMenu;
}
namespace vx::nfe {
class TSaidaDANFe;
class TVIVoNFe;
}

namespace vx::sales {

// "Notas Fiscais Emitidas" (tab "Notas Emitidas"): the invoices the system
// issued, filtered by any mix of the top band's fields, paged from the
// database with the totals of the whole set; the current invoice's
// receipt, protocol and key typed in under their right; its cancellation,
// reactivation, items, boletos, printed listing and spreadsheet export.
class TF_ConsNF : public QWidget
{
    Q_OBJECT

public:
    explicit TF_ConsNF(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsNF() override;

    // "Consultar": the list and the totals of the filters.
    void BitBtn1Click();
    void BitBtn6Click(); // "&Cancelar Nota"
    void BitBtn2Click(); // "&Reativar"
    void BitBtn7Click(); // "&Itens (F5)"
    void BitBtn5Click(); // "&Boletos"
    void BitBtn8Click(); // "&Excel"
    void BitBtn4Click(); // "&Visualizar"
    void BitBtn3Click(); // "&Fechar"
    // "Imprimir NFCe": the DANFE or DANFCe of the current invoice printed again
    // in the terminal's way (as the counter prints it), then, when the user
    // wants, its XML and DANFE by e-mail.
    void btnimprimirNFCClick();
    // "Enviar NFC-e": the listed NFC-e neither cancelled nor sent, each
    // repaired, classified in a batch and sent on a worker; the list of
    // those sent and not sent, the print offer of each one authorised, then
    // the query again.
    void btnEnviarClick();
    bool Enviando() const { return m_enviando; }
    // Asks the address (proposed `email`) and mails `xml` and its DANFE;
    // false when nothing was sent.
    bool EnviarEmail(const QString &email, const QString &nome, const QString &xml, const QString &numero);
    // Writes what the panel holds for the current invoice's receipt,
    // protocol, key and consumer CPF.
    void GravarDadosAutorizacao();
    // A double click on a filled receipt, protocol or key asks the user's
    // own authorisation before it may be changed.
    void LiberarEdicao(QLineEdit *campo);
    // The receipt, protocol, key and consumer CPF typed over in the grid
    // (columns "Recibo", "Protocolo", "ChaveNfe", "CPFNFC"): whether the
    // cell may open, and the writing of what was typed, answering the row's
    // fields as stored (none when refused, told to the user).
    bool PodeDigitarNaGrade(int linha, const QString &campo) const;
    std::optional<QVariantMap> GravarNaGrade(int linha, const QString &campo, const QString &digitado);
    // The popup entries: "Pela Nota", "Pelo Cliente", "De Hoje", "Do Mês",
    // "Notas Grandes", "Notas Pequenas", "Não Enviadas".
    void Popup(const QString &entrada);

    relatorios::notas::FiltroDasNotas Filtro() const;
    const std::optional<relatorios::notas::NotaEmitida> &NotaAtual() const { return m_atual; }
    const ModeloPaginado &Modelo() const { return *m_modelo; }
    // An extra CA that signs the authority's and the classification's servers (as at the counter).
    QString arquivoCA;
    // Whether the machine is on line before a classification is asked (the
    // system's own check when unset).
    std::function<bool()> temInternet;
    // Where the reprinted DANFE's report goes (the spooler when null).
    nfe::TSaidaDANFe *saidaDoDanfe = nullptr;
    // The reason typed for a cancellation (a test answers it).
    std::function<std::optional<QString>(const QString &titulo, const QString &rotulo)> PerguntarMotivo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void montar();
    void LimpaControles();
    void AoMudarDeLinha();
    void MostrarTotais(const QVariantList &totais);
    // The user's own code and password again, the dialog headed `titulo`
    // with `detalhe` under the caption `grupo`.
    bool Autorizar(const QString &titulo, const QString &detalhe, const QString &grupo);
    // Writes `novos` over invoice `lida` under the right (without it nothing,
    // the consumer's CPF included) and reads it back; none when refused, told
    // to the user.
    std::optional<relatorios::notas::NotaEmitida> Gravar(const relatorios::notas::NotaEmitida &lida,
                                                         relatorios::notas::DadosDaAutorizacao novos);
    // A double click on a grid cell of the receipt, protocol, key or CPF.
    void LiberarNaGrade(const QModelIndex &indice);
    void AtualizarCampos();
    void PreencherEmpresas();
    void PreencherUsuarios();
    void PreencherCondicoes();
    // The DANFE or DANFCe of `nfs` through the data module's print chain, in
    // the terminal's way; `confirmar` asks "Deseja imprimir a Nota Fiscal?".
    void ImprimirNota(Session &sessao, TT_NFS &nfs, bool confirmar);
    // "Deseja imprimir a guia do NFC-e?" for each authorised invoice of a run.
    void OferecerImpressao(const QList<relatorios::notas::ResultadoDaPendente> &resultados);

    shell::IContextoDoMenu &m_contexto;
    ModeloPaginado *m_modelo = nullptr;
    std::optional<relatorios::notas::NotaEmitida> m_atual;
    int m_autocod = 0; // the one-shot invoice filter
    // The filter the list on screen was read with: what "Enviar NFC-e" sends
    // and what "&Visualizar" prints is that list, whatever has been typed in
    // the filters since; none before the first query.
    std::optional<relatorios::notas::FiltroDasNotas> m_filtroDaLista;
    int m_reposicionar = 0; // the invoice to select once the list is read again
    bool m_liberaEdicao = false;
    // The grid cell the user's authorisation unlocked (invoice key, field).
    int m_notaLiberada = 0;
    QString m_campoLiberado;
    bool m_mostrado = false;
    bool m_direitoDeLancarId = false;
    bool m_enviando = false;
    std::shared_ptr<nfe::TVIVoNFe> m_componente;

public:
    QComboBox *cbemp = nullptr, *cbpor = nullptr, *cbusu = nullptr, *st = nullptr, *cbtipo = nullptr, *tpcfop = nullptr,
              *cbpgto = nullptr, *cbempcad = nullptr;
    QLineEdit *edtfor = nullptr, *ini = nullptr, *fin = nullptr, *Edit1 = nullptr, *pedido = nullptr, *nota = nullptr,
              *cbven = nullptr, *editcfop = nullptr, *edtitem = nullptr;
    QLabel *lbData = nullptr, *lbdefor = nullptr, *lbdecfop = nullptr;
    QCheckBox *cbentregue = nullptr, *CheckBox1 = nullptr, *CheckBox4 = nullptr, *CheckBox3 = nullptr, *CheckBox2 = nullptr,
              *chkDescontoNoItem = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLineEdit *edRecibo = nullptr, *edProtocolo = nullptr, *edIdNota = nullptr, *edCpfNfc = nullptr;
    QLabel *lbQtde = nullptr, *lbEntrada = nullptr, *lbCanceladas = nullptr, *lbSaida = nullptr, *lbProdutos = nullptr,
           *lbBasePF = nullptr, *lbBasePJ = nullptr, *lbPisPF = nullptr, *lbPisPJ = nullptr, *Label12 = nullptr,
           *lbSTVenda = nullptr;
    QPushButton *btnimprimirNFC = nullptr, *btnEnviar = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn5 = nullptr,
                *BitBtn8 = nullptr, *BitBtn4 = nullptr, *BitBtn3 = nullptr;
    QMenu *PopupMenu1 = nullptr;
};

} // namespace vx::sales
