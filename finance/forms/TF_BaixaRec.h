#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/receivables/BaixaDeReceber.h"

#include <QDate>

#include <functional>
#include <optional>

namespace vx::finance::forms {

// "Baixar Título - Receber": settles one open receivable wholly or in part.
// Openers hand the title through the properties "autocod" and "cdemp"
// (the receivables query and the collection summary), the summary also
// "Database" (its base date) and "Tag" 3 or 4; opened from the menu the
// user picks the title by number and instalment or by bank number. The
// questions and the cheques come first; the settlement is then written in
// one transaction and the receipt printed after it.
class TF_BaixaRec final : public TelaDaFinanca
{
    Q_OBJECT
    Q_PROPERTY(int autocod MEMBER autocod)
    Q_PROPERTY(int cdemp MEMBER cdemp)
    Q_PROPERTY(QDate Database MEMBER Database)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TF_BaixaRec(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    int autocod = 0;
    int cdemp = 0;
    QDate Database;
    int Tag = 0;

    QLineEdit *tit, *seq, *DBEdit14, *valor, *vencto, *baixa, *Ddias, *DBEdit5, *juros, *DBEdit6, *multa, *DBEdit13,
        *jp, *DBEdit1, *total, *valorBaixa, *DBEdit3, *DBEdit4, *DBEdit15;
    QComboBox *tipo, *DBLookupComboBox2, *DBLookupComboBox3, *cbempcad;
    QLabel *st_conta;
    QCheckBox *ImpRec, *CheckBox1;
    QPushButton *btconf, *BitBtn2;
    QTableWidget *DBGrid1;

    // The cheque entry of a payment type that asks for cheques: the
    // accepted cheques, or nothing when the user left it. Tests replace it.
    std::function<std::optional<QList<ChequeRecebido>>(const TituloParaBaixa &titulo, Currency aReceber)>
        entradaDeCheques;

    void segExit();
    void DBEdit14Exit();
    void DBGrid1Escolher(int linha);
    void baixaExit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    void valorBaixaExit();
    void jurosExit();
    void btconfClick();

    const std::optional<TituloParaBaixa> &titulo() const { return m_titulo; }

protected:
    void aoAbrir() override;

private:
    void preencherListas();
    void carregar(const TituloParaBaixa &titulo);
    void esvaziar();
    // Recomputes from the boxes; `reporValor` puts the total in "PAGO:".
    void calcular(bool reporValor);
    QDate dataDaBaixa() const;
    Currency dinheiro(QLineEdit *caixa) const;
    int tipoEscolhido() const;
    void emitirRecibo(const PedidoDeBaixa &pedido, const BaixaFeita &feita);

    std::optional<TituloParaBaixa> m_titulo;
    CalculoDaBaixa m_calculo;
    QList<TituloParaBaixa> m_encontrados;
    // The title came by number and instalment and nothing was changed
    // since: a typed interest amount then sets the daily rate.
    bool m_taxaPelosJuros = false;
};

} // namespace vx::finance::forms
