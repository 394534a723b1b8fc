#pragma once

#include "core/util/Currency.h"
#include "core/util/QtForward.h"

#include <QDialog>

#include <optional>

namespace vx::sales {

// "Observação do Item": the note of an item; Esc gives an empty note.
class Tf_obsitem final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_obsitem(QWidget *parent = nullptr);
    QString execute();

    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QString obsitem;
};

// "Taxa de entrega": the fee entered, or the fee given whenever the dialog
// closes without a confirmation (its buttons, Esc or the window's own close).
class TF_taxadeentrega final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_taxadeentrega(QWidget *parent = nullptr);
    Currency execute(Currency vlrTxAnt);
    // Confirm: a blank amount keeps the dialog open; a text that is no amount says so.
    void btnConfirmarClick();

    QLineEdit *edtTaxaDeEntrega;
    QPushButton *btnConfirmar, *btnCancelar;
    Currency vlrtaxa, vlrTxAnt;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void done(int r) override;

private:
    bool m_confirmado = false;
};

// "Informar Troco": the amount the customer will pay with; the change is
// what exceeds the total. Cancelled, it keeps the amount given.
class TFRMTrocoComanda final : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMTrocoComanda(QWidget *parent = nullptr);
    Currency execute(Currency total, Currency trocoPara);
    void EdtTrocoParaExit();
    void btnConfirmarClick();

    QLabel *lbtotal, *lbTroco;
    QLineEdit *EdtTrocoPara;
    QPushButton *btnConfirmar, *btnCancelar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Currency m_total, m_trocoPara;
};

// "Informe o entregador": the driver chosen among "0000-NAME" entries;
// none when cancelled.
class TFRMConfirmaMotoristaComanda final : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMConfirmaMotoristaComanda(QWidget *parent = nullptr);
    std::optional<QString> execute(const QStringList &motoristas, const QString &atual, const QString &bairro);
    void preparar(const QStringList &motoristas, const QString &atual, const QString &bairro);
    // The driver's name of the entry chosen (after the code and "-").
    QString escolhido() const;

    // For a sale: the current driver is the one whose code is the sale's
    // CODCONF_V; the code chosen (0 for a blank box), nothing when cancelled.
    std::optional<int> executarParaVenda(const QStringList &motoristas, int codconfAtual, const QString &bairro);
    void prepararParaVenda(const QStringList &motoristas, int codconfAtual, const QString &bairro);
    int codigoEscolhido() const;

    QLabel *lbbairro;
    QComboBox *cbMotorista;
    QPushButton *btnconfirmar, *Button1;
};

} // namespace vx::sales
