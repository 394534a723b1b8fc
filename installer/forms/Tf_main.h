/*
 * Gathers in one QWidget the form's inputs, public as plain pointers, and the private state of an
 * installation run. main builds it after QApplication, the dialog service and the Portuguese
 * texts, shows it and enters the event loop, so clicks, paints and timer ticks arrive on that one
 * thread. A worker thread pointer tells whether a run is under way, and instalando() answers from
 * it alone.
 */
#pragma once

#include "core/util/QtForward.h"
#include "installer/setup/Instalacao.h"
#include "installer/setup/ValidacaoDaTela.h"

#include "core/dm/Enderecos.h"
#include "core/shell/TDMRotinas.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace vx {
class Clock;
}

namespace vx::installer {

// The installer's one window: the shop's company, its contact (the first
// user), its fiscal numbering and the database, then the installation's
// steps on a worker thread with the step, a bar and the elapsed time.
class Tf_main : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of the CEP lookup and its own copy of the routines, but keeps the clock by
    // reference.
    Tf_main(std::unique_ptr<IConsultaCep> cep, shell::TDMRotinas rotinas, const Clock &clock,
            QWidget *parent = nullptr);
    ~Tf_main() override;

    // Group "Dados Cadastrais"
    QLineEdit *edtCNPJEMP = nullptr;
    QPushButton *btnBuscarCNPJ = nullptr;
    QLineEdit *edtIEEMP = nullptr;
    QLineEdit *edtFANTEMP = nullptr;
    QLineEdit *edtDEEMP = nullptr;
    QLineEdit *edtAPELIDO = nullptr;
    QComboBox *cbREGFISC = nullptr;
    QLineEdit *edtENDEMP = nullptr;
    QLineEdit *edtNUMEMP = nullptr;
    QLineEdit *edtCOMPLEMP = nullptr;
    QLineEdit *edtCEPEMP = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLineEdit *edtBAIEMP = nullptr;
    QLineEdit *edtCIDEMP = nullptr;
    QComboBox *cbESTEMP = nullptr;
    // Group "Contatos"
    QLineEdit *edtCONTEMP = nullptr;
    QLineEdit *edtFONEMP = nullptr;
    QLineEdit *confimarFONEMP = nullptr;
    QLineEdit *edtEMAILEMP = nullptr;
    QLineEdit *confirmarEMAILEMP = nullptr;
    QLineEdit *edtSENHA = nullptr;
    QLineEdit *confirmarSenha = nullptr;
    // Group "Nota Fiscal"
    QLineEdit *edtCERTIFICADO = nullptr;
    QLineEdit *edtIDCSC = nullptr;
    QLineEdit *edtNRTOKEN = nullptr;
    QLineEdit *edtULTNFC = nullptr;
    QLineEdit *edtSERIENFC = nullptr;
    QLineEdit *edtULTNFEMP = nullptr;
    QLineEdit *edtSERIENFE = nullptr;
    QLineEdit *edtRAIZESICP = nullptr;
    QPushButton *btnRaizesICP = nullptr;
    // The chooser of the authorities' file (tests answer it themselves).
    std::function<QString(const QString &filtro)> EscolherArquivo;
    // Group "Banco de Dados"
    QRadioButton *rbSQLite = nullptr;
    QRadioButton *rbPostgreSQL = nullptr;
    QLineEdit *edtServidor = nullptr;
    QLineEdit *edtPorta = nullptr;
    QLineEdit *edtBanco = nullptr;
    QLineEdit *edtAdministrador = nullptr;
    QLineEdit *edtSenhaAdministrador = nullptr;
    QLineEdit *edtUsuarioVendrix = nullptr;
    QLineEdit *edtSenhaWebuser = nullptr;
    QLineEdit *confirmarSenhaWebuser = nullptr;
    QPushButton *btnGerarSenha = nullptr;
    // Footer
    QLabel *lblStatusInstalacao = nullptr;
    QLabel *lblTempoInstalacao = nullptr;
    QProgressBar *pbInstalacao = nullptr;
    QPushButton *btnInstalar = nullptr;
    QPushButton *btnCancelar = nullptr;

    bool ValidarDadosDaTela();
    // True from the moment m_trabalho is set until it is null again; a pointer left set after the
    // thread ended would still read as installing.
    bool instalando() const { return m_trabalho != nullptr; }
    // Tries and their spacing of the database connections (tests shorten them).
    Tentativas tentativas;

    void btnInstalarClick();
    void btnBuscarCNPJClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
    // Accepting the close of the last window makes app.exec() return by default, and main then
    // destroys this object with its members.
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *campo(CampoDaTela c) const;
    void ReiniciarProgresso();
    void IniciarProgresso(int total);
    void AvancarEtapa(int numero, int total, const QString &texto);
    void ConcluirProgresso(const QString &texto, bool completo);
    void AtualizarTempoDecorrido();
    void etapasTerminadas();
    void habilitarBanco();
    // Returned by value, so the result can leave the GUI thread; the widgets themselves may be
    // read only there.
    CamposDaInstalacao campos() const;
    BancoEscolhido banco() const;

    std::unique_ptr<IConsultaCep> m_cep;
    shell::TDMRotinas m_rotinas;
    // Not owned: the clock must outlive the window, as the SystemClock instance passed by main
    // does.
    const Clock &m_clock;
    std::unique_ptr<Instalacao> m_instalacao;
    // Members are destroyed in reverse order, so this goes before m_instalacao; keep it declared
    // after.
    std::unique_ptr<ExecucaoDasEtapas> m_execucao;
    ExecucaoDasEtapas::Resultado m_resultado;
    // A plain pointer, so destroying the window does not by itself stop or free the thread.
    QThread *m_trabalho = nullptr;
    bool m_fecharAoTerminar = false;
    bool m_centralizada = false;
    int m_total = 0;
    int m_atual = 0;
    // Holds no valid time until started.
    QElapsedTimer m_decorrido;
    // Ticks only while the event loop runs, so long work on the GUI thread would hold it back.
    QTimer m_relogio;
};

} // namespace vx::installer
