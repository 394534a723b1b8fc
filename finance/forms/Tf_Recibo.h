#pragma once

#include "core/shell/PreenchimentoDoRecibo.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// ".: Emissão de Recibo Avulso": stores a numbered receipt and prints it.
// Callers of other areas pre-fill it through the registry with the
// properties "decli", "cnpjcpf", "ref1", "ref2", "ref3", "valor" (text),
// "cdcli", "duasVias", and for a supplier receipt "tag" 1 with "fantfor",
// "nomefor", "endfor", "cepfor", "cidfor", "cpffor", "iefor" and
// "assinante" (the name under the signature line); the form keeps them when
// it is shown. Callers that hold the
// receipt's values as data use NovoRecibo instead.
class Tf_Recibo final : public QDialog, public shell::IPreenchimentoDoRecibo
{
    Q_OBJECT
public:
    explicit Tf_Recibo(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_Recibo() override;

    QLineEdit *DBEdit1;   // Data
    QLineEdit *DBEdit3;   // Nome do Cliente
    QLineEdit *DBEdit4;   // CNPJ/CPF
    QLineEdit *DBEdit5, *DBEdit6, *DBEdit7;  // Referente
    QLineEdit *DBEdit8;   // Valor
    QPlainTextEdit *Memo1;
    QCheckBox *CheckBox1;
    QCheckBox *cbimp2vias;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *SpeedButton1;

    int cdcli = 0;
    int tag = 0;
    QString fantfor, nomefor, endfor, cepfor, cidfor, cpffor, iefor, assinante;
    // The number of the receipt stored last (0: none yet).
    int ultimoRecibo() const { return m_ultimo; }

    void NovoRecibo(const shell::DadosDoNovoRecibo &dados) override;
    void DBEdit8Exit();
    void BitBtn1Click();
    void PesquisarCliente();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void lerPropriedades();

    shell::IContextoDoMenu &m_contexto;
    int m_ultimo = 0;
};

} // namespace vx::finance::forms
