#pragma once
// The payables, listings, documents and cheques forms, registered in one block.
void RegistraFormulariosPagar();
