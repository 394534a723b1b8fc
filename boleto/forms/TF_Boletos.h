#pragma once

#include "boleto/issue/EmissaoDeBoletos.h"
#include "core/shell/BoletosDaNota.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::boleto::forms {

// "Emissão de Documentos": the open titles of a sale, an invoice or one
// title (or group), the bank account that collects them, and the run that
// numbers them and writes their boletos to one PDF.
class TF_Boletos final : public QDialog, public shell::IBoletosDaNota, public shell::IBoletosMarcados
{
    Q_OBJECT
public:
    explicit TF_Boletos(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Sets the opening and shows the screen modally.
    void EmitirBoletos(const shell::BoletosDaNota &boletos) override;
    // The receivables query's marked titles, in mark order, each on its
    // bank's own page (Santander's through the engine): one PDF per title in
    // the month's boleto folder and one preview each, without this screen.
    void ImprimirBoletosMarcados(const shell::BoletosMarcados &marcados) override;
    // The opening without showing (tests, and openers that drive the screen).
    void Abrir(const shell::BoletosDaNota &boletos);

    QComboBox *bco;
    QSpinBox *dias;
    QDateEdit *proces, *DtEmissao;
    QCheckBox *CheckBox1;
    QToolButton *SpeedButton1; // "-"
    QPushButton *btnBoleto, *BitBtn3, *BitBtn1, *BitBtn2;
    QTableWidget *DBGrid1;
    QLabel *lbtotal;

    void btnBoletoClick();
    // "Boleto": the current title on the program's own page, previewed;
    // false when it was refused (the message was shown).
    bool BitBtn3Click();
    // Enter on the list: every title, first to last, then the screen closes;
    // a refused title stops the walk, naming the titles already printed.
    void ImprimirTodosNoLayout();
    // "Duplicata": the current title's duplicata previewed ("Duplicata em
    // Branco" leaves its figures and payer out). With representatives a
    // value typed into the list prints, then the title gets its value from
    // before the edit back.
    void BitBtn1Click();
    void SpeedButton1Click();
    const QList<LinhaDoBoleto> &Linhas() const { return m_linhas; }
    // The typed answers of the e-mail prompts (nullopt: cancelled); an
    // input dialog unless set (tests).
    std::function<std::optional<QString>(const QString &titulo, const QString &rotulo, const QString &inicial)> perguntar;
    // The file of the last run ("" before one).
    QString UltimoPdf() const { return m_pdf; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carregar();
    void oferecerLinksRegistrados(const QList<int> &titulos);
    void mostrarLinhas();
    void linhaAtualMudou();
    void celulaEditada(int linha, int coluna);
    QString codigoDoBanco() const;
    // A digital account: each title registered at the gateway, its payment page opened.
    void registrarNoGateway(const QString &codigo);
    // The e-mail step after a run: the customer's address asked; the links'
    // message for a digital account, else the component's boletos. Told
    // only when a message went.
    // `confirmacao`, when given, is asked (Sim/Não) once the customer is
    // known to have an address, before anything else.
    void EnviarEmailCliente(Boleto *boleto, const QList<int> &titulos, const QString &confirmacao = {});
    std::optional<QString> pergunta(const QString &titulo, const QString &rotulo, const QString &inicial);

    shell::IContextoDoMenu &m_contexto;
    shell::BoletosDaNota m_abertura;
    QList<LinhaDoBoleto> m_linhas;
    QStringList m_bancos;
    QString m_pdf;
    // With representatives: per title (AUTOCOD) whose value was typed into
    // the list, the value stored before the first edit and the one the list
    // showed then.
    struct ValorAntesDaEdicao
    {
        Currency guardado, naLista;
    };
    QHash<int, ValorAntesDaEdicao> m_valoresAntesDaEdicao;
    bool m_carregado = false;
    bool m_preenchendo = false;
};

} // namespace vx::boleto::forms
