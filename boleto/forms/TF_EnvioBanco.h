#pragma once

#include "boleto/issue/TitulosDaRemessa.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::boleto::forms {

// "Confirmar Envio de Cobrança ": what the remittance will hold, the
// processing date and the protest days, before anything is stored.
class TF_ConfEnvioBanc final : public QDialog
{
    Q_OBJECT
public:
    TF_ConfEnvioBanc(const PreviaDaRemessa &previa, const QDate &hoje, QWidget *parent = nullptr);

    QLineEdit *lote, *qtd, *valor, *ed_Arquivo, *ed_numero;
    QDateEdit *datapro;
    QSpinBox *dias;
    QPushButton *OK, *Cancela;
};

// "Pesquisa Título": the titles of a number (or an own number) with the
// batch of the first.
class Tf_pesquisaTitulo final : public QDialog
{
    Q_OBJECT
public:
    Tf_pesquisaTitulo(shell::IContextoDoMenu &contexto, const QString &numero, bool porNossoNumero,
                      QWidget *parent = nullptr);

    QLineEdit *titulo;
    QLabel *lbMsg;
    QTableWidget *greclot, *gtits;
    QPushButton *Fechar;
};

// "Carta de Correcao Boletos": a customer grid nothing fills, and "Boletos"
// that opens the issuing screen for the remittance screen's carrier.
class TF_CartaCorBoletos final : public QDialog
{
    Q_OBJECT
public:
    TF_CartaCorBoletos(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
    QPushButton *BitBtn14;
    QString portador; // the carrier of the remittance screen's current row
    void BitBtn14Click();

private:
    shell::IContextoDoMenu &m_contexto;
};

// "Gerar Arquivo para Envio de Cobrança": the titles of a carrier that go to
// the bank in one remittance batch, and the batches sent.
class TF_EnvioBanco final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_EnvioBanco(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QTabWidget *paginas;
    // "Títulos".
    QComboBox *bco, *cbcnpj;
    QDateEdit *ini, *fin;
    QCheckBox *chkPorVenc, *mse, *vcep, *CheckBox1, *chknfe;
    QPushButton *btnPesquisar, *SpeedButton1, *SpeedButton2, *SpeedButton3, *BitBtn7, *BitBtn2;
    QTableWidget *DBGrid1;
    // "Remessas".
    QDateEdit *ini2, *fin2;
    QLineEdit *Edit1, *Edit2;
    QPushButton *btnLotes, *btnCancelarRem, *btnTitulo, *SpeedButton6, *SpeedButton5, *btnEspelho;
    QLineEdit *edtTitulo, *ednossonum;
    QTableWidget *DBGrid2, *DBGrid3;

    void Pesquisar();
    void MarcarTudo(bool marcar);
    void MarcarAtual(); // F8
    void CopiarParaBaixo(); // F7
    void PesquisarTitulo(const QString &numero);
    void Gerar();
    void PesquisarLotes();
    void CancelarRemessa();
    void PesquisarTituloDoLote();
    void AbrirCartaDeCorrecao();
    void Listagem();       // F6: the bordereau of the marked titles
    void EspelhoRemessa(); // the bordereau of the selected batch
    void EncherPortadores();

    const QList<TituloDaRemessa> &Titulos() const { return m_titulos; }
    // The dialog of the next generation answers through this, when set (tests).
    std::function<bool(TF_ConfEnvioBanc &)> confirmar;
    // The title search and the correction-letter window are shown through these, when set (tests).
    std::function<void(Tf_pesquisaTitulo &)> confirmarPesquisa;
    std::function<void(TF_CartaCorBoletos &)> abrirCarta;

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostrarTitulos();
    void celulaEditada(int linha, int coluna);
    void mostrarLote();

    shell::IContextoDoMenu &m_contexto;
    QList<TituloDaRemessa> m_titulos;
    QList<LoteDaRemessa> m_lotes;
    bool m_preenchendo = false;
    // Reused while it exists; closing only hides it.
    QPointer<TF_CartaCorBoletos> m_carta;
};

} // namespace vx::boleto::forms
