#pragma once

#include "core/util/QtForward.h"
#include "platform/rest/AcessoAoBackend.h"
#include "platform/rest/LotesDeIntegracao.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::platform {

// "Integracao com ...": sends the day's (or a period's) changed products,
// price changes and customers to the platform's backend by hand, one tab
// per batch. The lists are never written back to the database.
class TF_IntegracaoLotes final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_IntegracaoLotes(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_IntegracaoLotes() override;

    // One tab: its list, grid and buttons.
    struct Aba
    {
        QString caption;
        QString titulo; // of the result message
        QTableView *dbg = nullptr;
        QStandardItemModel *modelo = nullptr;
        QPushButton *btnEnviar = nullptr;
        QPushButton *btExcluir = nullptr;
        QWidget *pnlRodape = nullptr;
        LotesDeIntegracao::Linhas linhas;
    };

    QWidget *pnlCabecalho = nullptr;
    QComboBox *cbEmpresa = nullptr;
    QLineEdit *edCodigo = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLineEdit *edDataIni = nullptr;
    QLineEdit *edDataFim = nullptr;
    QPushButton *btnConsultar = nullptr;
    QTabWidget *pgc = nullptr;
    Aba estoque, precos, clientes;

    void btnConsultarClick();
    // "F2": the product lookup; the chosen code goes to the code box.
    void BitBtn1Click();
    void btnEnviarEstoqueClick() { enviar(estoque, 0); }
    void btnEnviarPrecosClick() { enviar(precos, 1); }
    void btnEnviarClientesClick() { enviar(clientes, 2); }
    void btExcluirClick(Aba &aba);

    // How the password is asked when a token is needed (a dialog by default).
    void setPedirSenha(AcessoAoBackend::PedirSenha pedir);

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void AplicarTema();
    void CarregarFiltros();
    void ConsultarLotes();
    FiltroDosLotes filtro() const;
    void preencher(Aba &aba, const LotesDeIntegracao::Linhas &linhas, const QStringList &campos);
    void enviar(Aba &aba, int tipo);
    QString armazem() const;

    shell::IContextoDoMenu &m_contexto;
    AcessoAoBackend::PedirSenha m_pedirSenha;
    std::optional<AcessoAoBackend> m_backend;
    int m_zebrado = 0;
    bool m_mostrado = false;
};

} // namespace vx::platform
