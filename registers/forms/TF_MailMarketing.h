#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/MailMarketing.h"

#include <QDialog>
#include <QFutureWatcher>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Links": the three addresses of the message's variables.
class TF_Links final : public QDialog
{
    Q_OBJECT
public:
    TF_Links(QString &link1, QString &link2, QString &link3, QWidget *dono = nullptr);
    void ConfirmarClick();

    QLineEdit *edLink1 = nullptr, *edLink2 = nullptr, *edLink3 = nullptr;
    QPushButton *btConfirmar = nullptr, *btFechar = nullptr;

private:
    QString &m_link1, &m_link2, &m_link3;
};

// "Visualização do E-mail": the preview file in a browser control.
class TF_EmailPreview final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_EmailPreview(const QString &arquivo, QWidget *dono = nullptr);
    QTextBrowser *wbPainel = nullptr;
};

// "Mail Marketing": an HTML mail from a template and a typed text to every
// address of the ticked groups, sent on a worker with progress and cancel.
class TF_MailMarketing final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MailMarketing(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_MailMarketing() override;

    void cmbTemplateChange();
    void AtualizarDestinatarios();
    void chkAniversariantesClick();
    void BitBtn4Click();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void CancelarClick();

    bool Enviando() const { return m_vigia.isRunning(); }
    // The file the preview wrote.
    static QString ArquivoDoPreview();
    const QList<DestinatarioDoEmail> &Destinatarios() const { return m_destinatarios; }

    QString loginAutentica, SenhaAutentica, EnderecoSmtp, Link1, Link2, Link3, CaminhoTemp, Identificador;
    int IdTemp = 0;

    QComboBox *cmbTemplate = nullptr, *cmbFonte = nullptr;
    QLineEdit *EdtAssunto = nullptr;
    QToolButton *SPNegrito = nullptr, *SPItalico = nullptr, *SPSublinhado = nullptr;
    QPlainTextEdit *memoTextoComp = nullptr;
    QCheckBox *chkConfAbertura = nullptr, *chkConfAcionamento = nullptr, *chkClientes = nullptr,
              *chkAniversariantes = nullptr, *chkFornecedores = nullptr, *chkAgenda = nullptr, *chkContatos = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbTotal = nullptr, *lbProgresso = nullptr;
    QProgressBar *pbEnvio = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *SpeedButton1 = nullptr,
                *btCancelar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    struct Envio;
    TextoDoEmail texto() const;
    ModeloDeEmail modelo() const;
    void mostrarDestinatarios();
    void terminar();

    shell::IContextoDoMenu &m_contexto;
    QList<ModeloDeEmail> m_modelos;
    QList<DestinatarioDoEmail> m_destinatarios;
    std::shared_ptr<Envio> m_envio;
    QFutureWatcher<ResultadoDoEnvio> m_vigia;
    bool m_primeiraVez = true;
};

} // namespace vx::registers
