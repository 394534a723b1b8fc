#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EQUIP.h"
#include "core/util/QtForward.h"
#include "registers/service/DatasDoEquipamento.h"
#include "registers/service/EquipamentosDoCliente.h"

#include <QDialog>
#include <QHash>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Equipamentos": the equipment one customer owns, with its
// refill and hygiene periods and its installation address.
class TFRMEquipamento final : public QDialog
{
    Q_OBJECT
public:
    TFRMEquipamento(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TFRMEquipamento() override;

    // Shows the customer's equipment modally; the piece on screen when it
    // closes (a blank entity when the customer has none).
    TT_EQUIP execute(const TT_CLI &cliente);

    QString CDCLI;
    QString empcli;
    QString NumeroSerie;
    bool FChamadoPeloVendas = false;
    QString emailcli, dddcli, fonecli, cidcli, estcli;
    // Set by the sales-order screen: "&Confirmar" hands it the saved piece
    // (its serial and installation address go into the order).
    std::function<void(const EquipamentoDoCliente &)> AoConfirmar;

    void btnIncluirClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void btnconfirmarClick();
    void btnAgendarClick();
    void btnOrdemdeServicoClick();
    // The next refill (true) or hygiene (false) date from its period.
    void CalcularProxima(bool refil);
    void Mostrar(int autocod);
    void MesmoEnderecoDoCliente(bool marcado);
    void pnFoneClick();
    // A phone as the panel and its list show it: "(DDD) number", the number
    // alone without an area code. The callers that fill the panel use it, so
    // the list can leave out the number the panel shows.
    static QString Telefone(const QString &ddd, const QString &numero);

    QLabel *lbcliente = nullptr;
    QPushButton *pnFone = nullptr;
    QGroupBox *gbTelefones = nullptr; // "Telefones", holding the list
    QListWidget *lstTelefones = nullptr;
    QTabWidget *paginas = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QHash<QString, QLineEdit *> textos; // by T_EQUIP column
    QHash<QString, QLineEdit *> datas;  // by T_EQUIP column
    QPlainTextEdit *edtObs = nullptr;
    QComboBox *cbBairro = nullptr;
    QComboBox *cbZona = nullptr;
    QComboBox *cbCidade = nullptr;
    QComboBox *cbUF = nullptr;
    QRadioButton *rbRefilDias = nullptr;
    QRadioButton *rbRefilMeses = nullptr;
    QRadioButton *rbHigieneDias = nullptr;
    QRadioButton *rbHigieneMeses = nullptr;
    QCheckBox *cbMesmoEndereco = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btnAgendar = nullptr;
    QPushButton *btnOrdemdeServico = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnEditar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // Saves the piece on screen; false (with its message shown) when nothing
    // was saved.
    bool Salvar();
    // Shows the piece whose number was typed; false when there is none.
    bool MostrarNumeroDigitado();
    void Limpar();
    // The keyboard in the description, its page shown.
    void IrParaADescricao();
    void ListarEquipamentos(int selecionar);
    void PreencherListas();
    EquipamentoDoCliente DaTela() const;
    EquipamentosDoCliente regras();
    TT_CLI ClienteDoRegistro();

    shell::IContextoDoMenu &m_contexto;
    EquipamentoDoCliente m_equipamento;
    QList<LinhaDeEquipamento> m_lista;
    QHash<QString, QString> m_rotulosDasDatas; // each date box's caption, by column
    bool m_reconstruindo = false;
    // While the message on a period too long is shown.
    bool m_avisandoPeriodo = false;
};

} // namespace vx::registers
