#pragma once

#include "boleto/engine/print/BoletoFCClass.h"

#include "core/report/DisplayList.h"

namespace vx::boleto {

// The banded component: lays the boletos out in the report of its LayOut
// and previews, prints or exports them by Filtro.
class BoletoFCFortes : public BoletoFCClass
{
public:
    using BoletoFCClass::Imprimir;
    void Imprimir() override;
    void Imprimir(QIODevice &stream) override;

    // The laid-out pages of the run (what every output starts from).
    vx::report::Document Preparar() const;

private:
    void ImprimirRelatorio(QIODevice *stream);
};

} // namespace vx::boleto
