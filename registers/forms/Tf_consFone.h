#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/CadastroPorTelefone.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "ENTRE COM O NÚMERO DO TELEFONE": finds the customer of a phone order by
// telephone or name, or registers a new one on the spot.
class Tf_consFone final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_consFone(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The customer the order is for: the one found, the one created, or the
    // caller's (read again after Esc).
    int execute(int cdcli);
    // Loads the caller's customer and the lists without the modal loop.
    void preparar(int cdcli);

    const ClienteRapido &cliente() const { return m_cliente; }
    bool Inserindo = false;

    QLineEdit *edtFone;
    QCheckBox *chkNaoCons;
    QLineEdit *edtNome;
    QComboBox *cbtipo;
    QLabel *lbCPF, *lbRG;
    QLineEdit *edtCPF, *edtRG, *edtCEP;
    QComboBox *cbest, *cbcidade, *cbBairro;
    QLineEdit *edtEnd, *edtNum, *edtComp, *edtObs, *edtEmail, *edtfacebook, *edtinstagram, *edtNiver;
    QPushButton *btnSalvar, *btnSair, *BitBtn1, *sbConsultaCEP;

    void PesquisarPorTelefone();
    void edtNomeExit();
    void btnSalvarClick();
    void LimparCampos();
    void sbConsultaCEPClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void PreencherCliente(int cdcli);
    void escolher(const QString &termo, bool porNome);
    void escolherNaLista(QComboBox *lista, const QString &texto);

    shell::IContextoDoMenu &m_contexto;
    ClienteRapido m_cliente;
};

} // namespace vx::registers
