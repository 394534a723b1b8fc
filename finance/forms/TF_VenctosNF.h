#pragma once

#include "core/shell/VencimentosDaNota.h"
#include "core/util/QtForward.h"
#include "finance/receivables/TitulosAReceber.h"

#include <QDialog>
#include <QVariantList>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Vencimentos da Nota Fiscal": the due dates of an invoice's titles,
// reviewed and confirmed before the issue goes on. A caller of another area
// creates it through the screen registry, sets the properties "titulos"
// (a list of maps with "autocod" and "codemp") and "lbnota" (the invoice
// value as shown), runs it modally and reads "passou"; or hands it the
// invoice just recorded (`MostrarTitulos`).
class TF_VenctosNF final : public QDialog, public shell::IVencimentosDaNota
{
    Q_OBJECT
    Q_PROPERTY(QVariantList titulos READ titulos WRITE setTitulos)
    Q_PROPERTY(QString lbnota READ valorDaNota WRITE setValorDaNota)
    Q_PROPERTY(bool passou READ passou)
public:
    explicit TF_VenctosNF(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QVariantList titulos() const;
    void setTitulos(const QVariantList &titulos);
    void setChaves(const QList<ChaveDoTitulo> &chaves);
    QString valorDaNota() const;
    void setValorDaNota(const QString &texto);
    bool passou() const { return m_passou; }
    // The titles of the invoice of that record and series, and its value.
    void MostrarTitulos(const shell::TitulosDaNotaGravada &nota) override;

    QLabel *lbnota;
    QLabel *lbtitulo;
    QTableWidget *DBGrid1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;

    void FormShow();
    void BitBtn2Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void somar();

    shell::IContextoDoMenu &m_contexto;
    QList<ChaveDoTitulo> m_chaves;
    QList<VencimentoDaNota> m_titulos;
    bool m_passou = false;
};

} // namespace vx::finance::forms
