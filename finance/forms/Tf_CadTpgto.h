#pragma once

#include "core/util/QtForward.h"

#include "core/util/Currency.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Cadastro de Tipos de Pagamento": one payment type at a time, saved under
// the database's code; a type still used anywhere is not deleted.
class Tf_CadTpgto final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_CadTpgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_CadTpgto() override;

    QLineEdit *DBEdit16;  // Código
    QLineEdit *DBEdit167; // Descrição
    QLineEdit *DBEdit53;  // Conta Crédito
    QLineEdit *DBEdit1;   // Taxa Adm
    QLineEdit *DBEdit2;   // Portador
    QLineEdit *DBEdit3;   // Código Cliente (cartão)
    QLineEdit *DBEdit4;   // Intervalo dias
    QLineEdit *DBEdit5;   // Desconto Máximo
    QLineEdit *DBEdit6;   // Op. Cartão
    QLabel *St_ctacred, *stfor, *StaticText1;
    QLabel *lbFormaNFCe; // the payment form (tPag) the NFC-e will carry
    QRadioButton *rbPelaCondicao, *rbPeloCartao;
    QButtonGroup *DBRadioGroup2, *DBRadioGroup3; // Modalidade, Tipo
    QCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3, *DBCheckBox4, *DBCheckBox5, *DBCheckBox6, *DBCheckBox7,
        *DBCheckBox8, *DBCheckBox9, *chkTEF, *chkPIX;
    QPushButton *BitBtn2, *BitBtn3, *BitBtn5;
    // The "F2" buttons of the code, account, carrier, card customer and card operator.
    QPushButton *SpeedButton2, *SpeedButton1, *SpeedButton3, *SpeedButton4, *SpeedButton5;

    void DBEdit16Exit();
    void DBEdit53Exit();
    void DBEdit2Exit();
    void DBEdit6Exit();
    void DBEdit5Exit();
    void DBEdit3Exit();
    void BitBtn2Click(); // Salvar
    void BitBtn3Click(); // Excluir
    // lbFormaNFCe for the type as it is on screen.
    void mostrarFormaNaNFCe();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void novo();
    // The stored type on screen, 0 for a new one: a loaded type whose code
    // box was emptied is saved as a new type.
    int codigoDoTipo() const;
    // The card customer's check: false, its message shown, for one not registered.
    bool clienteDoCartaoCadastrado();
    void limpar();
    // The lookup of a code box (F2 or its button); false for a box without one.
    bool pesquisarDaCaixa(QLineEdit *caixa);
    // The lookup offered by "Código Inválido", the code chosen checked.
    void pesquisarOCorreto(QLineEdit *caixa, void (Tf_CadTpgto::*conferir)());
    // "Código Inválido, Pesquisar o correto?" answered "Sim"; never asked
    // while a type is being loaded.
    bool pesquisarOutro() const;
    void pesquisar(QLineEdit *caixa, const QString &tabela, const QStringList &campos, const QStringList &titulos,
                   const QString &retorno);

    shell::IContextoDoMenu &m_contexto;
    int m_codigo = 0;
    int m_empfor = 0;
    int m_ctataxa = 0;
    bool m_peddoc = false;
    // The modality, card kind and split of the type as stored: written back
    // while no choice of the screen is made over them, so that a value in a
    // spelling the choices do not show is not blanked by a save.
    QString m_modalidadeCarregada, m_tipoCarregado, m_parcelasCarregadas;
    bool m_perguntarSeInvalido = true;
    // The fee and the largest discount as stored, while their boxes are not
    // typed into: the boxes show two decimals, the column may hold more.
    std::optional<Currency> m_taxaCarregada, m_descMaxCarregado;
};

} // namespace vx::finance::forms
