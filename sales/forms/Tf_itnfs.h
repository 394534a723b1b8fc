#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/ItensDaNota.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Itens da Nota Fiscal Saída": the items of one issued invoice; CEST, NCM,
// CST, CFOP, unit, ICMS rate and barcode are corrected in the grid, each
// change written at once. The opener sets codnf, empnf, modelo and the
// heading `nota` (or the dynamic properties of those names) and shows it
// modally.
class Tf_itnfs : public QDialog
{
public:
    explicit Tf_itnfs(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_itnfs() override;

    int codnf = 0, empnf = 0;
    QString modelo, textoDaNota;

    const QList<relatorios::ItemDaNota> &Itens() const { return m_itens; }

    QLabel *nota = nullptr, *lbObs = nullptr, *lbContagem = nullptr, *lbTotal = nullptr;
    QTableWidget *DBGrid3 = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Mostrar();
    void AoEditar(QTableWidgetItem *celula);
    void MostrarOGravadoNasOutrasLinhas(int editada);
    bool BuscarPorNome(const QString &letra);

    shell::IContextoDoMenu &m_contexto;
    QList<relatorios::ItemDaNota> m_itens;
    bool m_preenchendo = false;
    // The letters typed so far in the search by name.
    QString m_busca;
};

} // namespace vx::sales
